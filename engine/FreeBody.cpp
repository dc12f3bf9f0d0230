#include "engine/FreeBody.h"

#include <box2d/b2_common.h>

#include <cstdint>
#include <cstring>

#include "engine/FloatMath.h"

namespace engine {
namespace {

// The world's settings that the arithmetic below reads: no gravity, and a
// body definition's defaults for damping and spin.
const b2Vec2 kGravity(0.0f, 0.0f);
constexpr float kGravityScale = 0.0f;
constexpr float kLinearDamping = 0.0f;
constexpr float kAngularVelocity = 0.0f;

// b2Rot::Set with the engine's own sine and cosine.
b2Rot RotationOf(float angle) {
  b2Rot q;
  fmath::SinCos(angle, q.s, q.c);
  return q;
}

uint32_t Bits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

}  // namespace

void FreeBody::Create(const b2Vec2& position, float angle, const b2Vec2& velocity) {
  xf.p = position;
  xf.q = RotationOf(angle);
  c = position;
  a = angle;
  v = velocity;
  force.SetZero();
  mass = 0.0f;
  invMass = 0.0f;
}

void FreeBody::SetMass(float m) {
  mass = m > 0.0f ? m : 1.0f;
  invMass = 1.0f / mass;
  ResetMass();
}

void FreeBody::ResetMass() {
  const b2Vec2 oldCenter = c;
  c = b2Mul(xf, b2Vec2_zero);
  v += b2Cross(kAngularVelocity, c - oldCenter);
}

void FreeBody::SetTransform(const b2Vec2& position, float angle) {
  xf.q = RotationOf(angle);
  xf.p = position;
  c = b2Mul(xf, b2Vec2_zero);
  a = angle;
}

void FreeBody::Step(float h) {
  v += h * invMass * (kGravityScale * mass * kGravity + force);
  v *= 1.0f / (1.0f + h * kLinearDamping);
  const b2Vec2 translation = h * v;
  if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
    const float ratio = b2_maxTranslation / translation.Length();
    v *= ratio;
  }
  c += h * v;
  const float turned = a + h * kAngularVelocity;
  // The angle changes only from -0 to +0; the rotation is recomputed then.
  if (Bits(turned) != Bits(a)) xf.q = RotationOf(turned);
  a = turned;
  xf.p = c - b2Mul(xf.q, b2Vec2_zero);
  force.SetZero();
}

}  // namespace engine
