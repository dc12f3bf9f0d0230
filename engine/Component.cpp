/*
 * Holds the parts of Component and Behaviour that need the full scene types: finding the scene
 * through the owning object, and passing enable changes on to it.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/Scene.h"

namespace engine {

std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates its result with malloc, so it is freed here, after the copy into name;
  // free accepts null.
  std::free(demangled);
  return name;
}

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Scene& Component::GetScene() const { return object_->GetScene(); }
bool Component::IsDestroyed() const { return destroyed_ || object_->IsDestroyed(); }

Behaviour::~Behaviour() {
  if (object_) object_->GetScene().Unregister(*this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Outside an active object only the flag changes, and no enable or disable call runs.
  if (!object_ || !object_->ActiveInScene()) return;
  Scene& scene = object_->GetScene();
  if (enabled) {
    scene.Enable(*this);
  } else {
    scene.Disable(*this);
  }
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && object_ && object_->ActiveInScene();
}

}  // namespace engine
