#pragma once
// Anything that must be dead for a level to be won: the enemy pilots and the
// bases. EnemyRef is the safe way to keep one past a frame.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace driftwing {

class IEnemy {
 public:
  virtual bool IsDead() const = 0;
  // The enemy's own scene object.
  virtual engine::SceneObject& EnemyObject() const = 0;

 protected:
  ~IEnemy() = default;
};

// A reference to an enemy that reads empty once the component behind it is
// freed (the level it belonged to was replaced).
class EnemyRef {
 public:
  EnemyRef() = default;
  // `enemy` is a component that implements IEnemy.
  template <class T>
  EnemyRef(T& enemy)  // NOLINT(google-explicit-constructor): made from an enemy freely
      : component_(static_cast<engine::Component&>(enemy)), enemy_(&enemy) {}

  IEnemy* Get() const { return component_ ? enemy_ : nullptr; }
  IEnemy* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // The component itself, typed: nullptr when it is gone or not a T.
  template <class T>
  T* As() const {
    return dynamic_cast<T*>(component_.Get());
  }

 private:
  engine::Ref<engine::Component> component_;
  IEnemy* enemy_ = nullptr;
};

}  // namespace driftwing
