#pragma once
// Components are what scene objects carry: engine parts (bodies, colliders,
// renderers) and the game's behaviours. A component belongs to exactly one
// object for its whole life.

#include <optional>
#include <string>

#include "engine/DrawKind.h"
#include "engine/Ref.h"

namespace engine {

class Scene;
class SceneObject;
class StateHasher;
class Transform;

class Component : public Tracked {
 public:
  Component() = default;
  virtual ~Component() = default;

  SceneObject& Object() const { return *object_; }
  // False only for a component made on its own, outside any object.
  bool IsAttached() const { return object_ != nullptr; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  // True once Destroy has been asked for this component or its object.
  bool IsDestroyed() const;
  // How the draw list takes it: render components say what they are, so a
  // picture costs no type tests; nothing for everything else.
  virtual std::optional<DrawKind> GetDrawKind() const { return std::nullopt; }
  // Adds the fields of its state that a run changes (a velocity, a timer, a
  // shield) to the scene's state hash (StateHasher::OfScene); tuning that
  // nothing changes may stay out. Nothing by default.
  virtual void HashState(StateHasher& /*hasher*/) const {}

 protected:
  // Engine hooks for parts that track the object's presence in the scene (a
  // collider leaves the physics world while its object is inactive). They run
  // before the behaviours' creation and enable calls of the same object.
  virtual void OnAttached() {}
  virtual void OnActiveInScene(bool /*active*/) {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Behaviour;
  SceneObject* object_ = nullptr;
  bool destroyed_ = false;
  bool inScene_ = false;  // OnActiveInScene(true) ran last
};

// A component's class name, for messages and the state's parts
// ("driftwing::Ship").
std::string TypeName(const Component& component);

}  // namespace engine
