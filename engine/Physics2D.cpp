#include "engine/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <variant>

#include "engine/Behaviour.h"
#include "engine/Collider2D.h"
#include "engine/Contact.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Box2D's usual iteration counts; triggers need none, solid pairs do.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(const glm::vec2& v) { return {v.x, v.y}; }
glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// The angle about z of a rotation's up axis: a body's heading, whatever 3D
// lean the object shows.
float Heading(const glm::quat& rotation) {
  const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
  return std::atan2(-up.x, up.y);
}

// True when a transform on the object's parent chain changed after `clock`.
bool ChangedSince(const SceneObject& object, uint64_t clock) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o->GetTransform().ChangeStamp() > clock) return true;
  return false;
}

struct Pose {
  b2Vec2 position;
  float angle;
};

Pose PoseOf(const Transform& t) {
  const glm::vec3 p = t.Position();
  return {{p.x, p.y}, Heading(t.Rotation())};
}

void Teleport(b2Body& body, const Pose& pose) {
  if (body.GetPosition() == pose.position && body.GetAngle() == pose.angle) return;
  body.SetTransform(pose.position, pose.angle);
}

// Moves the object's world x and y, keeping its world z.
void SetWorldXY(Transform& t, const b2Vec2& p) {
  if (!t.Parent()) {
    t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
    return;
  }
  t.SetPosition({p.x, p.y, t.Position().z});
}

}  // namespace

// Records the trigger contacts that begin during a step (nothing may change
// the world then) and filters pairs by the layer matrix.
class Physics2D::Listener : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Listener(Physics2D& physics) : physics_(physics) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return physics_.LayersTouch(ColliderOf(a)->layer_, ColliderOf(b)->layer_);
  }

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (a->serial_ > b->serial_) std::swap(a, b);
    physics_.began_.push_back({a, b, a->generation_, b->generation_});
  }

 private:
  Physics2D& physics_;
};

Physics2D::Physics2D(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      listener_(std::make_unique<Listener>(*this)) {
  world_->SetAllowSleeping(false);
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(listener_.get());
  touches_.fill(~uint32_t{0});
  touches_[kProjectileLayer] &= ~(uint32_t{1} << kProjectileLayer);
}

Physics2D::~Physics2D() {
  // The scene frees its objects first; anything left just forgets the world.
  for (Rigidbody2D* body : bodies_) body->body_ = nullptr;
  for (Collider2D* collider : colliders_) {
    collider->fixture_ = nullptr;
    collider->ownBody_ = nullptr;
    collider->inWorld_ = false;
  }
}

void Physics2D::Step(float dt) {
  Sync();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  PullPositions();
  syncedClock_ = Transform::ChangeClock();
  Deliver();
}

std::optional<RayHit> Physics2D::RayCast(const glm::vec2& origin, const glm::vec2& direction) {
  const float length = glm::length(direction);
  if (!(length > 0.0f)) return std::nullopt;
  Sync();

  // Clipping the ray at each hit keeps the closest. Box2D's shapes already
  // ignore a ray that starts inside them.
  struct Closest : b2RayCastCallback {
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&,
                        float fraction) override {
      Collider2D* collider = ColliderOf(fixture);
      if (collider->IsDestroyed()) return -1.0f;
      hit = RayHit{collider, ToGlm(point)};
      return fraction;
    }
    std::optional<RayHit> hit;
  } closest;
  const glm::vec2 end = origin + direction * (kRayLength / length);
  world_->RayCast(&closest, ToB2(origin), ToB2(end));
  return closest.hit;
}

void Physics2D::SetLayersTouch(int a, int b, bool touch) {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount);
  const auto set = [touch](uint32_t& row, int bit) {
    row = touch ? row | (uint32_t{1} << bit) : row & ~(uint32_t{1} << bit);
  };
  set(touches_[a], b);
  set(touches_[b], a);
  Refilter();
}

bool Physics2D::LayersTouch(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
  return (touches_[a] >> b) & 1u;
}

void Physics2D::AddBody(Rigidbody2D& body) {
  assert(!world_->IsLocked() && !body.body_);
  const Pose pose = PoseOf(body.GetTransform());
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = pose.position;
  def.angle = pose.angle;
  def.linearVelocity = ToB2(body.velocity_);
  def.fixedRotation = true;
  def.gravityScale = 0.0f;
  def.allowSleep = false;
  def.bullet = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
  body.body_ = world_->CreateBody(&def);
  body.ApplyMass();
  body.syncedPosition_ = ToGlm(pose.position);
  body.slot_ = bodies_.size();
  bodies_.push_back(&body);
  // Colliders already in the world on this object or below may belong here now.
  for (Collider2D* collider : body.Object().GetComponentsInChildren<Collider2D>())
    collider->refresh_ = true;
}

void Physics2D::RemoveBody(Rigidbody2D& body) {
  b2Body* b = body.body_;
  if (!b) return;
  assert(!world_->IsLocked());
  body.velocity_ = ToGlm(b->GetLinearVelocity());
  // Its fixtures go with it; colliders that stay in the world find a new home.
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    Collider2D* collider = ColliderOf(f);
    collider->fixture_ = nullptr;
    collider->attached_ = nullptr;
    collider->refresh_ = true;
  }
  world_->DestroyBody(b);
  body.body_ = nullptr;
  Rigidbody2D* last = bodies_.back();
  bodies_[body.slot_] = last;
  last->slot_ = body.slot_;
  bodies_.pop_back();
}

void Physics2D::AddCollider(Collider2D& collider) {
  if (collider.inWorld_) return;
  collider.inWorld_ = true;
  collider.refresh_ = true;
  collider.layer_ = collider.Object().Layer();
  if (collider.serial_ == 0) collider.serial_ = ++nextSerial_;
  collider.slot_ = colliders_.size();
  colliders_.push_back(&collider);
}

void Physics2D::RemoveCollider(Collider2D& collider) {
  if (!collider.inWorld_) return;
  assert(!world_->IsLocked());
  DropFixture(collider);
  collider.inWorld_ = false;
  ++collider.generation_;
  Collider2D* last = colliders_.back();
  colliders_[collider.slot_] = last;
  last->slot_ = collider.slot_;
  colliders_.pop_back();
}

void Physics2D::Sync() {
  const uint64_t clock = syncedClock_;
  for (Rigidbody2D* body : bodies_) {
    if (!ChangedSince(body->Object(), clock)) continue;
    const Pose pose = PoseOf(body->GetTransform());
    Teleport(*body->body_, pose);
    body->syncedPosition_ = ToGlm(pose.position);
  }
  for (Collider2D* collider : colliders_)
    SyncCollider(*collider, ChangedSince(collider->Object(), clock));
  syncedClock_ = Transform::ChangeClock();
}

void Physics2D::SyncCollider(Collider2D& collider, bool moved) {
  const int layer = collider.Object().Layer();
  if (layer != collider.layer_) {
    collider.layer_ = layer;
    if (collider.fixture_) Refilter(*collider.fixture_);
  }
  if (!collider.refresh_ && !moved) return;
  collider.refresh_ = false;
  Place(collider);
}

namespace {

using Placement = Collider2D::Placement;

// The nearest body in the world on the object or an ancestor, and where the
// collider's object sits in that body's frame (from local values only, so an
// unchanged hierarchy gives bit-identical results).
Placement PlacementOf(const Collider2D& collider) {
  Placement placement;
  placement.scale = glm::vec2(collider.GetTransform().LossyScale());
  Rigidbody2D* body = collider.Object().GetComponentInParent<Rigidbody2D>();
  if (!body || !body->Body()) return placement;
  placement.body = body;
  if (&body->Object() == &collider.Object()) return placement;
  glm::vec3 position(0.0f);
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  for (const SceneObject* o = &collider.Object(); o != &body->Object(); o = o->Parent()) {
    const Transform& t = o->GetTransform();
    position = t.LocalPosition() + t.LocalRotation() * (t.LocalScale() * position);
    rotation = t.LocalRotation() * rotation;
  }
  placement.offset = glm::vec2(position) * glm::vec2(body->GetTransform().LossyScale());
  placement.angle = Heading(rotation);
  return placement;
}

// A point of the shape, in the shape's units, in the body's frame.
b2Vec2 OnBody(const Placement& placement, const glm::vec2& local) {
  const glm::vec2 v = local * placement.scale;
  const float c = std::cos(placement.angle), s = std::sin(placement.angle);
  return {placement.offset.x + c * v.x - s * v.y, placement.offset.y + s * v.x + c * v.y};
}

using Shape = std::variant<b2CircleShape, b2PolygonShape>;

Shape MakeShape(const ColliderShape& shape, const Placement& placement) {
  const glm::vec2 scale = glm::abs(placement.scale);
  if (const auto* circle = std::get_if<CircleShape>(&shape)) {
    b2CircleShape out;
    out.m_p = OnBody(placement, circle->offset);
    out.m_radius = circle->radius * std::max(scale.x, scale.y);
    return out;
  }
  b2PolygonShape out;
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    const glm::vec2 half = box->size * scale * 0.5f;
    out.SetAsBox(half.x, half.y, OnBody(placement, box->offset), placement.angle);
    return out;
  }
  const auto& points = std::get<PolygonShape>(shape).points;
  assert(points.size() >= 3 && points.size() <= b2_maxPolygonVertices);
  b2Vec2 vertices[b2_maxPolygonVertices];
  const int count = static_cast<int>(std::min<size_t>(points.size(), b2_maxPolygonVertices));
  for (int i = 0; i < count; ++i) vertices[i] = OnBody(placement, points[i]);
  out.Set(vertices, count);
  return out;
}

}  // namespace

void Physics2D::Place(Collider2D& collider) {
  const Placement placement = PlacementOf(collider);
  if (collider.fixture_ && placement == collider.placement_) {
    if (collider.ownBody_) Teleport(*collider.ownBody_, PoseOf(collider.GetTransform()));
    return;
  }
  DropFixture(collider);
  b2Body* body = placement.body ? placement.body->Body() : nullptr;
  if (!body) {
    const Pose pose = PoseOf(collider.GetTransform());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = pose.position;
    def.angle = pose.angle;
    body = collider.ownBody_ = world_->CreateBody(&def);
  }
  const Shape shape = MakeShape(collider.shape_, placement);
  b2FixtureDef def;
  def.shape = std::visit([](const auto& s) -> const b2Shape* { return &s; }, shape);
  def.isSensor = collider.isTrigger_;
  def.density = 0.0f;  // the body's mass is set whole (Rigidbody2D::ApplyMass)
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.fixture_ = body->CreateFixture(&def);
  collider.attached_ = placement.body;
  collider.placement_ = placement;
}

void Physics2D::DropFixture(Collider2D& collider) {
  if (collider.ownBody_) {
    world_->DestroyBody(collider.ownBody_);
  } else if (collider.fixture_) {
    // Box2D recomputes the mass from densities on removal; ours is set whole.
    collider.fixture_->GetBody()->DestroyFixture(collider.fixture_);
    if (collider.attached_) collider.attached_->ApplyMass();
  }
  collider.ownBody_ = nullptr;
  collider.fixture_ = nullptr;
  collider.attached_ = nullptr;
}

void Physics2D::Refilter() {
  for (Collider2D* collider : colliders_)
    if (collider->fixture_) Refilter(*collider->fixture_);
}

void Physics2D::Refilter(b2Fixture& fixture) {
  fixture.Refilter();
  // Box2D 2.4 looks for new pairs before a step only after a fixture was
  // added or a body was moved; a move in place asks for it.
  b2Body& body = *fixture.GetBody();
  body.SetTransform(body.GetPosition(), body.GetAngle());
}

void Physics2D::PullPositions() {
  for (Rigidbody2D* body : bodies_) {
    const b2Vec2& p = body->body_->GetPosition();
    if (p.x == body->syncedPosition_.x && p.y == body->syncedPosition_.y) continue;
    body->syncedPosition_ = ToGlm(p);
    SetWorldXY(body->GetTransform(), p);
  }
}

void Physics2D::Deliver() {
  if (began_.empty()) return;
  std::vector<Began> pairs;
  pairs.swap(began_);
  std::sort(pairs.begin(), pairs.end(), [](const Began& x, const Began& y) {
    return x.a->serial_ != y.a->serial_ ? x.a->serial_ < y.a->serial_
                                        : x.b->serial_ < y.b->serial_;
  });
  for (const Began& pair : pairs) {
    DeliverSide(*pair.a, *pair.b, pair, false);
    DeliverSide(*pair.b, *pair.a, pair, false);
    if (!pair.a->is3D_ || !pair.b->is3D_) continue;
    DeliverSide(*pair.a, *pair.b, pair, true);
    DeliverSide(*pair.b, *pair.a, pair, true);
  }
  pairs.clear();
  if (began_.empty()) began_.swap(pairs);  // keep the storage for the next step
}

bool Physics2D::Live(const Began& pair) const {
  const auto live = [](const Collider2D& c, uint32_t generation) {
    return c.inWorld_ && c.generation_ == generation && !c.IsDestroyed();
  };
  return live(*pair.a, pair.generationA) && live(*pair.b, pair.generationB);
}

void Physics2D::DeliverSide(Collider2D& self, Collider2D& other, const Began& pair, bool is3D) {
  const auto deliverTo = [&](SceneObject& object) {
    // By index: a call may add components.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
      if (!Live(pair)) return;
      auto* behaviour = dynamic_cast<Behaviour*>(&object.ComponentAt(i));
      if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
      const Contact contact{&other, &other.Object(), other.Object().Layer()};
      if (is3D) {
        scene_.SafeCall(*behaviour, "OnContact3D", [&] { behaviour->OnContact3D(contact); });
      } else {
        scene_.SafeCall(*behaviour, "OnContact2D", [&] { behaviour->OnContact2D(contact); });
      }
    }
  };
  if (!Live(pair)) return;
  SceneObject& object = self.Object();
  Rigidbody2D* body = self.attached_;
  deliverTo(object);
  if (body && &body->Object() != &object) deliverTo(body->Object());
}

}  // namespace engine
