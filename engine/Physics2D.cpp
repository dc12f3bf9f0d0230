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
  float z;  // the world z, which the physics keeps
};

Pose PoseOf(const Transform& t) {
  const glm::vec3 p = t.Position();
  return {{p.x, p.y}, Heading(t.Rotation()), p.z};
}

// Every fixture a circle on the body's origin: the body looks the same at
// any angle.
bool IsRound(const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetType() != b2Shape::e_circle) return false;
    if (!(static_cast<const b2CircleShape*>(f->GetShape())->m_p == b2Vec2_zero)) return false;
  }
  return true;
}

void Teleport(b2Body& body, const Pose& pose) {
  // A round body that only turned is left as it is: a teleport re-inserts
  // its fixtures into the broad phase and looks for new pairs, the most of
  // a step's cost for a crowd of homing rockets turning every frame. Its
  // angle is brought up to date when a fixture joins it (Place).
  if (body.GetPosition() == pose.position && (body.GetAngle() == pose.angle || IsRound(body)))
    return;
  body.SetTransform(pose.position, pose.angle);
}

}  // namespace

// Records the trigger contacts that begin during a step: nothing may change
// the world then.
class Physics2D::Listener : public b2ContactListener {
 public:
  explicit Listener(Physics2D& physics) : physics_(physics) {}

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (a->serial_ > b->serial_) std::swap(a, b);
    physics_.began_.push_back({a, b, a->serial_, b->serial_, a->generation_, b->generation_});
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
  touches_.fill(0xFFFF);
}

Physics2D::~Physics2D() {
  // The scene frees its objects first; anything left just forgets the world.
  for (BodyEntry& entry : bodies_) entry.component->body_ = nullptr;
  for (ColliderEntry& entry : colliders_) {
    Collider2D* collider = entry.component;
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

std::optional<RayHit> Physics2D::RayCast(const glm::vec2& origin, const glm::vec2& direction,
                                         LayerMask layers) {
  const float length = glm::length(direction);
  if (!(length > 0.0f)) return std::nullopt;
  Sync();

  // Clipping the ray at each hit keeps the closest; -1 passes through a
  // fixture. Box2D's shapes already ignore a ray that starts inside them. A
  // fixture's category bit is its layer (FilterOf).
  struct Closest : b2RayCastCallback {
    explicit Closest(LayerMask mask) : layers(mask) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&,
                        float fraction) override {
      Collider2D* collider = ColliderOf(fixture);
      if (collider->IsDestroyed() || (fixture->GetFilterData().categoryBits & layers) == 0)
        return -1.0f;
      hit = RayHit{collider, ToGlm(point)};
      return fraction;
    }
    LayerMask layers;
    std::optional<RayHit> hit;
  } closest(layers);
  const glm::vec2 end = origin + direction * (kRayLength / length);
  world_->RayCast(&closest, ToB2(origin), ToB2(end));
  return closest.hit;
}

void Physics2D::SetLayersTouch(int a, int b, bool touch) {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount);
  const auto set = [touch](uint16_t& row, int bit) {
    row = static_cast<uint16_t>(touch ? row | (1u << bit) : row & ~(1u << bit));
  };
  set(touches_[a], b);
  set(touches_[b], a);
  for (ColliderEntry& entry : colliders_)
    if (entry.component->fixture_) Refilter(*entry.component);
}

bool Physics2D::LayersTouch(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (touches_[a] >> b) & 1u;
}

b2Filter Physics2D::FilterOf(int layer) const {
  // Box2D's own category and mask bits: the cheapest test it has.
  b2Filter filter;
  const bool known = layer >= 0 && layer < kLayerCount;
  filter.categoryBits = known ? static_cast<uint16_t>(1u << layer) : 0;
  filter.maskBits = known ? touches_[layer] : 0;
  return filter;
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
  body.slot_ = bodies_.size();
  bodies_.push_back(
      {&body, &body.Object(), body.body_, {pose.position.x, pose.position.y, pose.z}});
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
  bodies_[body.slot_] = bodies_.back();
  bodies_[body.slot_].component->slot_ = body.slot_;
  bodies_.pop_back();
}

void Physics2D::AddCollider(Collider2D& collider) {
  if (collider.inWorld_) return;
  collider.inWorld_ = true;
  collider.refresh_ = true;
  if (collider.serial_ == 0) collider.serial_ = ++nextSerial_;
  collider.slot_ = colliders_.size();
  colliders_.push_back({&collider, &collider.Object(), collider.Object().Layer()});
}

void Physics2D::RemoveCollider(Collider2D& collider) {
  if (!collider.inWorld_) return;
  assert(!world_->IsLocked());
  DropFixture(collider);
  collider.inWorld_ = false;
  ++collider.generation_;
  colliders_[collider.slot_] = colliders_.back();
  colliders_[collider.slot_].component->slot_ = collider.slot_;
  colliders_.pop_back();
}

void Physics2D::Sync() {
  const uint64_t clock = syncedClock_;
  for (BodyEntry& entry : bodies_) {
    if (!ChangedSince(*entry.object, clock)) continue;
    const Pose pose = PoseOf(entry.object->GetTransform());
    Teleport(*entry.body, pose);
    entry.synced = {pose.position.x, pose.position.y, pose.z};
  }
  for (ColliderEntry& entry : colliders_) SyncCollider(entry, ChangedSince(*entry.object, clock));
  syncedClock_ = Transform::ChangeClock();
}

void Physics2D::SyncCollider(ColliderEntry& entry, bool moved) {
  Collider2D& collider = *entry.component;
  const int layer = entry.object->Layer();
  if (layer != entry.layer) {
    entry.layer = layer;
    if (collider.fixture_) Refilter(collider);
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
  if (body) {
    // A round body may have turned unseen (Teleport); the new fixture must
    // start at the body's true angle.
    const Pose pose = PoseOf(placement.body->GetTransform());
    if (body->GetAngle() != pose.angle) body->SetTransform(body->GetPosition(), pose.angle);
  } else {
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
  def.filter = FilterOf(colliders_[collider.slot_].layer);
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

void Physics2D::Refilter(Collider2D& collider) {
  collider.fixture_->SetFilterData(FilterOf(colliders_[collider.slot_].layer));
  // Box2D 2.4 looks for new pairs before a step only after a fixture was
  // added or a body was moved; a move in place asks for it.
  b2Body& body = *collider.fixture_->GetBody();
  body.SetTransform(body.GetPosition(), body.GetAngle());
}

void Physics2D::PullPositions() {
  for (BodyEntry& entry : bodies_) {
    const b2Vec2& p = entry.body->GetPosition();
    glm::vec3& synced = entry.synced;
    if (p.x == synced.x && p.y == synced.y) continue;
    synced.x = p.x;
    synced.y = p.y;
    // The transform has not changed since the last sync, so its world z is
    // still the synced one.
    Transform& t = entry.object->GetTransform();
    if (t.Parent()) {
      t.SetPosition(synced);
    } else {
      t.SetLocalPosition(synced);
    }
  }
}

void Physics2D::Deliver() {
  if (began_.empty()) return;
  std::vector<Began> pairs;
  pairs.swap(began_);
  std::sort(pairs.begin(), pairs.end(), [](const Began& x, const Began& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
  });
  for (const Began& pair : pairs) {
    DeliverSide(pair, false, false);
    DeliverSide(pair, true, false);
    if (!Live(pair) || !pair.a->is3D_ || !pair.b->is3D_) continue;
    DeliverSide(pair, false, true);
    DeliverSide(pair, true, true);
  }
  pairs.clear();
  if (began_.empty()) began_.swap(pairs);  // keep the storage for the next step
}

bool Physics2D::Live(const Began& pair) const {
  const auto live = [](const Collider2D* c, uint32_t generation) {
    return c && c->inWorld_ && c->generation_ == generation && !c->IsDestroyed();
  };
  return live(pair.a.Get(), pair.generationA) && live(pair.b.Get(), pair.generationB);
}

void Physics2D::DeliverSide(const Began& pair, bool reversed, bool is3D) {
  if (!Live(pair)) return;
  Collider2D& self = reversed ? *pair.b : *pair.a;
  Collider2D& other = reversed ? *pair.a : *pair.b;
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
  SceneObject& object = self.Object();
  deliverTo(object);
  // Read after the calls: one of them may have taken the body away.
  if (!Live(pair)) return;
  Rigidbody2D* body = self.attached_;
  if (body && &body->Object() != &object) deliverTo(body->Object());
}

}  // namespace engine
