#pragma once
// Position, rotation and scale of a scene object, local to its parent, with
// world-space views through the parent chain. Angles are in degrees.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  // `clock`: the change clock of the owner's scene (below).
  Transform(SceneObject& owner, uint64_t& clock) : owner_(owner), clock_(clock) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return owner_; }
  // The parent's transform, or nullptr for a top-level object.
  Transform* Parent() const;

  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
  }

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  // Scale as seen in the world, ignoring any shear from rotated parents.
  glm::vec3 LossyScale() const;

  // Matrix from this object's local space to world space.
  glm::mat4 LocalToWorld() const;
  // A point of this object's local space in world space, and back.
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  // Euler angles in degrees, each in [0, 360); applied z first, then x, then y.
  glm::vec3 EulerAngles() const;
  glm::vec3 LocalEulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // Turns by `degrees` about `axis`, given in this object's frame or the world's.
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);

  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

  // Change stamps, so caches (the physics world) can skip unchanged objects
  // without recomputing world transforms. Every change of this transform's
  // local values takes a fresh value of one clock shared by the scene's
  // transforms (EngineState); the world pose of an object has changed since
  // clock value c only if some transform on its parent chain has a stamp
  // above c. One thread, as the scene.
  uint64_t ChangeStamp() const { return changeStamp_; }
  uint64_t ChangeClock() const { return clock_; }
  // Renews the stamp without a change of values (the parent changed).
  void Touch() { changeStamp_ = ++clock_; }

 private:
  // Whether no transform on the parent chain has changed since clock value `at`.
  bool ChainUnchangedSince(uint64_t at) const;

  SceneObject& owner_;
  uint64_t& clock_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t changeStamp_ = ++clock_;
  // The world position and rotation as last computed, and the clock value
  // then (0: never). A value is reused while its chain is unchanged since,
  // so it is exactly what computing it again would give.
  mutable glm::vec3 position_{0.0f};
  mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable uint64_t positionAt_ = 0;
  mutable uint64_t rotationAt_ = 0;
};

// Rotation from Euler angles in degrees (z, then x, then y).
glm::quat QuatFromEuler(const glm::vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation (inverse of QuatFromEuler).
glm::vec3 EulerFromQuat(const glm::quat& q);
// Spherical interpolation with the factor clamped to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// Rotation by `degrees` about the z axis, the game's usual turn.
glm::quat RotationZ(float degrees);

}  // namespace engine
