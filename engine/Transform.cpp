#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/SceneObject.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // fmod of a tiny negative angle can round up to exactly 360.
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Transform* Transform::Parent() const {
  SceneObject* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                    glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
  const Transform* parent = Parent();
  return parent ? parent->LocalToWorld() * local : local;
}

// Point mappings go link by link (scale, rotate, translate) rather than
// through 4×4 matrices, skipping a link's identity rotation or unit scale (a
// container's, usually): the same results at a fraction of the cost, which
// matters when the physics writes back hundreds of projectiles per step.
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  glm::vec3 p = local;
  if (localScale_ != glm::vec3(1.0f)) p *= localScale_;
  if (localRotation_ != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) p = localRotation_ * p;
  p += localPosition_;
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const Transform* parent = Parent();
  glm::vec3 p = (parent ? parent->InverseTransformPoint(world) : world) - localPosition_;
  // Local rotations are kept unit length, so the conjugate is the inverse.
  if (localRotation_ != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) p = glm::conjugate(localRotation_) * p;
  if (localScale_ != glm::vec3(1.0f)) p /= localScale_;
  return p;
}

bool Transform::ChainUnchangedSince(uint64_t at) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t->changeStamp_ > at) return false;
  return true;
}

// Every stamp is at least 1, so a cache made at 0 is never taken.
glm::vec3 Transform::Position() const {
  const Transform* parent = Parent();
  if (!parent) return localPosition_;
  if (!ChainUnchangedSince(positionAt_)) {
    position_ = parent->TransformPoint(localPosition_);
    positionAt_ = changeClock_;
  }
  return position_;
}

glm::quat Transform::Rotation() const {
  const Transform* parent = Parent();
  if (!parent) return localRotation_;
  if (!ChainUnchangedSince(rotationAt_)) {
    rotation_ = glm::normalize(parent->Rotation() * localRotation_);
    rotationAt_ = changeClock_;
  }
  return rotation_;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* parent = Parent();
  Touch();
  if (!parent) {
    localPosition_ = world;
    return;
  }
  localPosition_ = parent->InverseTransformPoint(world);
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* parent = Parent();
  localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
  Touch();
}

glm::vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }
glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = QuatFromEuler(degrees);
  Touch();
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    localRotation_ = glm::normalize(localRotation_ * turn);
    Touch();
  } else {
    SetRotation(turn * Rotation());
  }
}

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // For R = Ry * Rx * Rz: m[2][1] = -sin(x) (column-major m[col][row]).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole yaw into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

glm::quat RotationZ(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

}  // namespace engine
