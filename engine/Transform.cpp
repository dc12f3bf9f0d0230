#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/FloatMath.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

// A turn of `radians` about a unit axis, with the engine's own sine and
// cosine (the same bits in every build).
glm::quat AngleAxis(float radians, const glm::vec3& axis) {
  float s, c;
  fmath::SinCos(radians * 0.5f, s, c);
  return glm::quat(c, axis * s);
}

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
    positionAt_ = clock_;
  }
  return position_;
}

glm::quat Transform::Rotation() const {
  const Transform* parent = Parent();
  if (!parent) return localRotation_;
  if (!ChainUnchangedSince(rotationAt_)) {
    rotation_ = glm::normalize(parent->Rotation() * localRotation_);
    rotationAt_ = clock_;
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
  glm::quat turn = AngleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    localRotation_ = glm::normalize(localRotation_ * turn);
    Touch();
  } else {
    SetRotation(turn * Rotation());
  }
}

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = AngleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = AngleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = AngleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // For R = Ry * Rx * Rz, from the rotation matrix's entries (column-major
  // m[col][row]): m[2][1] = -sin(x). The diagonal entries are written as
  // differences of squares (w² + x² - y² - z² for 1 - 2(y² + z²)), exact
  // for a turn about one axis: a rotation made for 90° reads 90°, not an
  // ulp past it.
  const glm::quat n = glm::normalize(q);
  const float ww = n.w * n.w, xx = n.x * n.x, yy = n.y * n.y, zz = n.z * n.z;
  float sx = std::clamp(-2.0f * (n.y * n.z - n.w * n.x), -1.0f, 1.0f);
  float x = fmath::Asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = fmath::Atan2(2.0f * (n.x * n.z + n.w * n.y), (ww - xx) - (yy - zz));
    z = fmath::Atan2(2.0f * (n.x * n.y + n.w * n.z), (ww - xx) + (yy - zz));
  } else {
    // Gimbal lock: fold the whole yaw into y.
    y = fmath::Atan2(-2.0f * (n.x * n.z - n.w * n.y), (ww + xx) - (yy + zz));
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The shorter way round: q and -q are the same rotation.
  glm::quat to = b;
  float cosine = glm::dot(a, b);
  if (cosine < 0.0f) {
    to = -b;
    cosine = -cosine;
  }
  // Nearly the same rotation: the arc is a line, and its sine no divisor.
  if (cosine > 1.0f - std::numeric_limits<float>::epsilon())
    return glm::quat(glm::mix(a.w, to.w, t), glm::mix(a.x, to.x, t), glm::mix(a.y, to.y, t),
                     glm::mix(a.z, to.z, t));
  const float angle = fmath::Acos(cosine);
  return (fmath::Sin((1.0f - t) * angle) * a + fmath::Sin(t * angle) * to) / fmath::Sin(angle);
}

glm::quat RotationZ(float degrees) { return AngleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

}  // namespace engine
