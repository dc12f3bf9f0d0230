#pragma once
// What the physics layer's own files share (Physics2D.cpp, its world and
// step; ColliderPlacement.cpp, where each collider goes): a body's pose as
// Box2D takes it, and the rule for a body that flies free. Not for callers.

#include <box2d/box2d.h>

#include <glm/gtc/quaternion.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;
struct FreeBody;

namespace physics {

struct Pose {
  b2Vec2 position;
  float angle;
  float z;  // the world z, which the physics keeps
};

Collider2D* ColliderOf(b2Fixture* fixture);
// The angle about z of a rotation's up axis: a body's heading, whatever 3D
// lean the object shows.
float Heading(const glm::quat& rotation);
Pose PoseOf(const Transform& t);
// Every fixture a circle on the body's origin: the body looks the same at
// any angle.
bool IsRound(const b2Body& body);
// A body can fly free while every collider that joins it is a trigger
// circle on its own origin, and it has one (a body with none stays in the
// world, where tests look at it).
bool FitsFree(const Collider2D& collider, const SceneObject& bodyObject);
b2Body* MakeDynamicBody(b2World& world, Rigidbody2D& component, const b2Vec2& position, float angle,
                        const b2Vec2& velocity);
// Moves a body to the pose; a round body that only turned is left as it is.
void Teleport(b2Body& body, const Pose& pose);
void Teleport(FreeBody& body, const Pose& pose);

}  // namespace physics
}  // namespace engine
