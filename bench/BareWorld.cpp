/*
 * Rebuilds a physics layer's bodies and fixtures in a fresh Box2D world and steps that world on
 * its own. CopyFrom brings the layer in line, copies the bodies of its world and then the free
 * ones, and last walks the finished copy to number the fixtures. Those numbers index the table of
 * sides that the listener reads during Step, so the numbering has to come after both copies. Step
 * refills the list of begun contacts, while the static counts read the layer itself for
 * comparison.
 */
#include "bench/BareWorld.h"

#include <box2d/box2d.h>

#include <unordered_map>
#include <utility>

#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"

namespace driftwing::bench {

using engine::Collider2D;
using engine::ContactDelivery;
using engine::Physics2D;
using engine::Rigidbody2D;

namespace {

size_t TouchingIn(const b2World& world) {
  size_t touching = 0;
  // The world's contact list also holds pairs whose bounding boxes merely overlap, hence the test
  // of each one.
  for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext())
    touching += c->IsTouching() ? 1 : 0;
  return touching;
}

// A body of the layer's world, with its fixtures, into `world`.
void CopyBody(b2Body& from, b2World& world) {
  b2BodyDef def;
  def.type = from.GetType();
  def.position = from.GetPosition();
  def.angle = from.GetAngle();
  def.linearVelocity = from.GetLinearVelocity();
  def.angularVelocity = from.GetAngularVelocity();
  def.linearDamping = from.GetLinearDamping();
  def.angularDamping = from.GetAngularDamping();
  def.fixedRotation = from.IsFixedRotation();
  def.bullet = from.IsBullet();
  def.allowSleep = from.IsSleepingAllowed();
  def.gravityScale = from.GetGravityScale();
  def.userData = from.GetUserData();
  b2Body& body = *world.CreateBody(&def);
  for (b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
    b2FixtureDef fixture;
    fixture.shape = f->GetShape();  // Box2D copies it
    fixture.isSensor = f->IsSensor();
    fixture.filter = f->GetFilterData();
    fixture.density = f->GetDensity();
    fixture.friction = f->GetFriction();
    fixture.restitution = f->GetRestitution();
    fixture.userData = f->GetUserData();
    body.CreateFixture(&fixture);
  }
  // The mass is set after the fixtures because creating one with a positive density recomputes the
  // body's mass. Box2D ignores SetMassData on bodies that are not dynamic.
  if (from.GetType() != b2_dynamicBody) return;
  b2MassData mass;
  from.GetMassData(&mass);
  body.SetMassData(&mass);
}

}  // namespace

// Records the trigger contacts that begin, as the layer's own listener does;
// each fixture names its collider's side by its index, so a collider freed
// by the game meanwhile is never read.
class BareWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(BareWorld& bare) : bare_(bare) {}

  void BeginContact(b2Contact* contact) override {
    b2Fixture& fa = *contact->GetFixtureA();
    b2Fixture& fb = *contact->GetFixtureB();
    // A pair counts when at least one fixture is a sensor; contacts between two solid fixtures are
    // passed over.
    if (!fa.IsSensor() && !fb.IsSensor()) return;
    bare_.began_.push_back(ContactDelivery::PairOf(bare_.sides_[fa.GetUserData().pointer],
                                                   bare_.sides_[fb.GetUserData().pointer]));
  }

 private:
  BareWorld& bare_;
};

BareWorld::BareWorld() : listener_(std::make_unique<Listener>(*this)) {}

// Defined here, where Listener and b2World are complete types, as the unique_ptr members need in
// order to delete them.
BareWorld::~BareWorld() = default;

void BareWorld::CopyFrom(Physics2D& physics) {
  physics.Sync();
  began_.clear();
  b2World& from = physics.World();
  world_ = std::make_unique<b2World>(from.GetGravity());
  world_->SetAllowSleeping(from.GetAllowSleeping());
  world_->SetContactListener(listener_.get());
  for (b2Body* body = from.GetBodyList(); body; body = body->GetNext())
    CopyBody(*body, *world_);
  CopyFreeBodies(physics);
  sides_.clear();
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      // Up to here the user data still holds the collider's address, put there by either copy.
      auto& collider = *reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
      // The index is taken before the push, so it names the entry about to be added: with two
      // sides stored, this fixture gets 2 and its side lands in sides_[2].
      fixture->GetUserData().pointer = sides_.size();
      sides_.push_back(ContactDelivery::SideOf(collider));
    }
}

void BareWorld::Step(float dt) {
  began_.clear();
  // Before the first CopyFrom there is no world, and a step does nothing.
  if (world_) world_->Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
}

size_t BareWorld::BodyCount() const {
  return world_ ? static_cast<size_t>(world_->GetBodyCount()) : 0;
}

size_t BareWorld::TouchingCount() const { return world_ ? TouchingIn(*world_) : 0; }

void BareWorld::CopyFreeBodies(const Physics2D& physics) {
  std::unordered_map<const Rigidbody2D*, b2Body*> copies;
  physics.ForEachBody([&](const Rigidbody2D& component) {
    const engine::FreeBody* free = component.FreeState();
    if (!free) return;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = free->xf.p;
    def.angle = free->a;
    def.linearVelocity = free->v;
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&component);
    b2Body* body = copies[&component] = world_->CreateBody(&def);
    b2MassData mass;
    mass.mass = free->mass;
    // Box2D wants the centre of mass in the body's own frame, so the world point is transformed
    // back: a body at (3, 0) with angle 0 and centre (3, 1) gives (0, 1).
    mass.center = b2MulT(free->xf, free->c);
    mass.I = 0.0f;
    body->SetMassData(&mass);
    if (free->force.x != 0.0f || free->force.y != 0.0f) body->ApplyForceToCenter(free->force, true);
  });
  physics.ForEachCollider([&](Collider2D& collider, int layer) {
    if (!collider.IsFree()) return;
    b2CircleShape circle;
    circle.m_radius = collider.FreeRadius();
    b2FixtureDef def;
    def.shape = &circle;
    def.isSensor = collider.IsTrigger();
    def.filter = physics.FilterOf(layer);
    // With zero density, CreateFixture leaves the mass set above as it is.
    def.density = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    // A free collider must be attached to a body copied in the first pass; at() throws otherwise.
    copies.at(collider.AttachedBody())->CreateFixture(&def);
  });
}

size_t BareWorld::BodyCountOf(const Physics2D& physics) {
  size_t count = static_cast<size_t>(physics.World().GetBodyCount());
  // Free bodies are not in the layer's world, so they are added: 5 there and 3 free make 8.
  physics.ForEachBody([&](const Rigidbody2D& body) { count += body.IsFree() ? 1 : 0; });
  return count;
}

size_t BareWorld::TouchingCountOf(const Physics2D& physics) {
  return physics.FreeTouchingCount() + TouchingIn(physics.World());
}

}  // namespace driftwing::bench
