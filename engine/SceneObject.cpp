#include "engine/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {
  scene_.ObjectBorn();
}

SceneObject::~SceneObject() {
  // Children first: a child's collider may hang on this object's body.
  while (!children_.empty()) children_.pop_back();
  while (!components_.empty()) components_.pop_back();
  scene_.ObjectGone();
}

void SceneObject::SetActive(bool active) {
  gameActive_ = active;
  active = active && !hiddenForFrontEnd_;
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_.RefreshActivity(*this);
}

void SceneObject::HideForFrontEnd() {
  hiddenForFrontEnd_ = true;
  SetActive(gameActive_);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  assert(parent != this);
  glm::vec3 position = transform_.Position();
  glm::quat rotation = transform_.Rotation();
  std::unique_ptr<SceneObject> self = scene_.Detach(*this);
  scene_.Adopt(std::move(self), parent);
  scene_.Moved(*this);
  transform_.Touch();  // a new parent chain: the world pose may differ
  if (keepWorld) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
  scene_.RefreshActivity(*this);
}

SceneObject& SceneObject::CreateChild(std::string name) {
  return scene_.CreateObject(std::move(name), this);
}

void SceneObject::Destroy() { scene_.Destroy(*this); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) scene_.Register(*behaviour);
  c.OnAttached();
  if (activeInScene_) scene_.Activate(c);
}

std::unique_ptr<SceneObject> SceneObject::Release(SceneObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  assert(it != children_.end());
  std::unique_ptr<SceneObject> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

}  // namespace engine
