#pragma once
// A Behaviour is a component with game logic. The engine calls it in the fixed
// order documented in Scene.h; every call is optional.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {

struct Contact;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool IsEnabled() const { return enabled_; }
  // Toggling runs OnEnable / OnDisable at once when the object is in the scene.
  void SetEnabled(bool enabled);
  // Enabled, and its object active in a loaded scene.
  bool IsActiveAndEnabled() const;

  // Once, the first time the object is active in the scene.
  virtual void OnCreate() {}
  // Each time it becomes, or stops being, active and enabled.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Once, before the first OnFrame.
  virtual void OnStart() {}
  // Every frame while active and enabled; dt in seconds.
  virtual void OnFrame(float /*dt*/) {}
  // Every frame, after every OnFrame.
  virtual void OnLateFrame(float /*dt*/) {}
  // When a trigger contact with another collider begins.
  virtual void OnContact2D(const Contact& /*contact*/) {}
  virtual void OnContact3D(const Contact& /*contact*/) {}

 private:
  friend class Scene;
  friend class SceneObject;
  bool enabled_ = true;
  bool created_ = false;      // OnCreate has run
  bool enabledCall_ = false;  // OnEnable ran last (not OnDisable)
  bool started_ = false;      // OnStart has run
  bool startQueued_ = false;
  // In the scene's dispatch list (at slot_), or waiting to be put there.
  bool listed_ = false;
  bool waiting_ = false;
  size_t slot_ = 0;
  uint64_t order_ = 0;         // creation order: the dispatch list's order
  uint64_t enabledStamp_ = 0;  // the scene's late-enable stamp when OnEnable last ran
};

}  // namespace engine
