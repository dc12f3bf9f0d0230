#pragma once
// A dynamic body kept out of Box2D's world: fixed rotation, no gravity, no
// damping, never asleep, and touching nothing solid, which is every body
// whose colliders are trigger circles on its own origin (Physics2D keeps
// those apart: in a fight they are nearly every body). Each operation does
// the arithmetic Box2D 2.4 does for such a body, in the same order and with
// its own inline maths, so a body here moves bit for bit as it would in the
// world, signed zeros included (the state hash reads them). Its rotation's
// sine and cosine are the engine's own (FloatMath), as everywhere in the
// simulation; here they only ever decide the signs of zeros. The cost is a
// few multiplications a step, against an island, a solver pass and a
// broad-phase update in the world.

#include <box2d/b2_math.h>

namespace engine {

struct FreeBody {
  b2Transform xf;   // the body's origin, as b2Body::GetTransform
  b2Vec2 c;         // the centre of mass (Box2D's sweep centre)
  float a = 0.0f;   // the angle, as b2Body::GetAngle
  b2Vec2 v;         // linear velocity
  b2Vec2 force;     // the sum of the forces for the next step
  float mass = 0.0f;
  float invMass = 0.0f;

  // As b2World::CreateBody with a dynamic body's definition (then SetMass).
  void Create(const b2Vec2& position, float angle, const b2Vec2& velocity);
  // As b2Body::SetMassData with the centre on the origin and no inertia.
  void SetMass(float m);
  // The centre's move in b2Body::ResetMassData when a fixture of density 0
  // goes (the mass itself is set again by SetMass).
  void ResetMass();
  // As b2Body::SetTransform.
  void SetTransform(const b2Vec2& position, float angle);
  // As b2Body::ApplyLinearImpulseToCenter and ApplyForceToCenter.
  void ApplyImpulse(const b2Vec2& impulse) { v += invMass * impulse; }
  void ApplyForce(const b2Vec2& f) { force += f; }
  // One step of `h` seconds: b2Island::Solve's integration, its copy back
  // and the world's clearing of forces.
  void Step(float h);
};

}  // namespace engine
