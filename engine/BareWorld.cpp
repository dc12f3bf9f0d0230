/*
 * Copies the physics layer's bodies into a separate b2World, steps that world and counts bodies
 * and contacts on both sides. CopyFrom fills world_ and sides_ and turns each copied fixture's
 * user data into an index into sides_; until it has run, Step simulates nothing and the counts are
 * zero. During Step the listener uses that index to look up both sides of a contact and appends to
 * began_, which CopyFrom and Step clear first.
 */
#include "engine/BareWorld.h"

#include <box2d/box2d.h>

#include <utility>

#include "engine/Collider2D.h"

namespace engine {

namespace {

// The contact list also holds pairs whose bounding boxes merely overlap, so its length alone would
// count too many.
size_t TouchingIn(b2World& world) {
  size_t touching = 0;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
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
  if (from.GetType() != b2_dynamicBody) return;
  // Creating the fixtures worked out a mass from their densities, so the source's own mass, centre
  // and inertia must be set last.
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
    if (!fa.IsSensor() && !fb.IsSensor()) return;
    const Physics2D::Side* a = &bare_.sides_[fa.GetUserData().pointer];
    const Physics2D::Side* b = &bare_.sides_[fb.GetUserData().pointer];
    // The lower serial goes first whichever way Box2D paired the fixtures: serials 7 and 3 are
    // recorded as 3, 7.
    if (a->serial > b->serial) std::swap(a, b);
    bare_.began_.push_back(
        {a->collider, b->collider, a->serial, b->serial, a->generation, b->generation});
  }

 private:
  BareWorld& bare_;
};

BareWorld::BareWorld() : listener_(std::make_unique<Listener>(*this)) {}

// Defined here because the header only declares b2World and Listener, and unique_ptr needs the
// full types to delete them.
BareWorld::~BareWorld() = default;

void BareWorld::CopyFrom(Physics2D& physics) {
  physics.Sync();
  began_.clear();
  world_ = std::make_unique<b2World>(physics.world_->GetGravity());
  world_->SetAllowSleeping(physics.world_->GetAllowSleeping());
  world_->SetContactListener(listener_.get());
  for (b2Body* body = physics.world_->GetBodyList(); body; body = body->GetNext())
    CopyBody(*body, *world_);
  physics.CopyFreeBodiesInto(*world_);
  sides_.clear();
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      auto& collider = *reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
      // Up to here the user data holds the collider's address, copied from the layer. Every
      // fixture must be switched before the first step, since the listener takes the value as an
      // index.
      fixture->GetUserData().pointer = sides_.size();
      sides_.push_back(Physics2D::SideOf(collider));
    }
}

void BareWorld::Step(float dt) {
  began_.clear();
  if (world_) world_->Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
}

size_t BareWorld::BodyCount() const {
  return world_ ? static_cast<size_t>(world_->GetBodyCount()) : 0;
}

size_t BareWorld::TouchingCount() const { return world_ ? TouchingIn(*world_) : 0; }

size_t BareWorld::BodyCountOf(const Physics2D& physics) {
  size_t count = static_cast<size_t>(physics.world_->GetBodyCount());
  // An entry without a Box2D body is a free one: 10 bodies in the world and 3 such entries give
  // 13.
  for (const Physics2D::BodyEntry& entry : physics.bodies_) count += entry.body ? 0 : 1;
  return count;
}

size_t BareWorld::TouchingCountOf(const Physics2D& physics) {
  return physics.touching_.size() + TouchingIn(*physics.world_);
}

}  // namespace engine
