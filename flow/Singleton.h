#pragma once
// The rule of the game's singletons (the session data, the sound, the
// session controller): the first instance becomes the static instance and
// survives scene loads; a later one removes its own component, its object
// staying. The instance reads empty once it is freed.

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace driftwing {

// Called from `self`'s creation; whether `self` is now the instance.
template <class T>
bool BecomeTheInstance(engine::Ref<T>& instance, T& self) {
  if (instance) {
    self.GetScene().Destroy(self);
    return false;
  }
  instance = self;
  self.Object().SetSurvivesLoads(true);
  return true;
}

}  // namespace driftwing
