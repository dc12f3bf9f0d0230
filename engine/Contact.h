#pragma once
// What a behaviour learns when a trigger contact begins. The pointers are
// valid for the duration of the call only; keep a Ref to hold on longer.

namespace engine {

class Collider2D;
class SceneObject;

struct Contact {
  Collider2D* otherCollider = nullptr;
  SceneObject* otherObject = nullptr;  // the other collider's object
  int otherLayer = 0;                  // that object's layer
};

}  // namespace engine
