#include "engine/Physics2D.h"

#include "engine/Physics2DShared.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>
#include <variant>

#include "engine/Collider2D.h"
#include "engine/FloatMath.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {
namespace physics {

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

float Heading(const glm::quat& rotation) {
  const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
  return fmath::Atan2(-up.x, up.y);
}

Pose PoseOf(const Transform& t) {
  const glm::vec3 p = t.Position();
  return {{p.x, p.y}, Heading(t.Rotation()), p.z};
}

bool IsRound(const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetType() != b2Shape::e_circle) return false;
    if (!(static_cast<const b2CircleShape*>(f->GetShape())->m_p == b2Vec2_zero)) return false;
  }
  return true;
}

bool FitsFree(const Collider2D& collider, const SceneObject& bodyObject) {
  if (!collider.IsTrigger() || &collider.Object() != &bodyObject) return false;
  const auto* circle = std::get_if<CircleShape>(&collider.Shape());
  return circle && circle->offset == glm::vec2(0.0f);
}

b2Body* MakeDynamicBody(b2World& world, Rigidbody2D& component, const b2Vec2& position, float angle,
                        const b2Vec2& velocity) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = position;
  def.angle = angle;
  def.linearVelocity = velocity;
  def.fixedRotation = true;
  def.gravityScale = 0.0f;
  def.allowSleep = false;
  def.bullet = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&component);
  return world.CreateBody(&def);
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

// The same for a free body, which is round.
void Teleport(FreeBody& body, const Pose& pose) {
  if (body.xf.p == pose.position) return;
  body.SetTransform(pose.position, pose.angle);
}

}  // namespace physics

using namespace physics;

namespace {

b2Vec2 ToB2(const glm::vec2& v) { return {v.x, v.y}; }
glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

// True when a transform on the object's parent chain changed after `clock`.
bool ChangedSince(const SceneObject& object, uint64_t clock) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o->GetTransform().ChangeStamp() > clock) return true;
  return false;
}

bool HasColliderBelow(const SceneObject& object) {
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    const SceneObject& child = object.Child(i);
    if (child.GetComponent<Collider2D>() || HasColliderBelow(child)) return true;
  }
  return false;
}

bool CanFly(const SceneObject& object) {
  int circles = 0;
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    const auto* collider = dynamic_cast<const Collider2D*>(&object.ComponentAt(i));
    if (!collider || collider->IsDestroyed()) continue;
    if (!FitsFree(*collider, object)) return false;
    ++circles;
  }
  return circles > 0 && !HasColliderBelow(object);
}

// Calls `visit` for each active collider on the object and below it.
template <class Visit>
void ForEachActiveCollider(SceneObject& object, Visit&& visit) {
  if (!object.ActiveInScene()) return;
  for (size_t i = 0; i < object.ComponentCount(); ++i)
    if (auto* collider = dynamic_cast<Collider2D*>(&object.ComponentAt(i));
        collider && !collider->IsDestroyed())
      visit(*collider);
  for (size_t i = 0; i < object.ChildCount(); ++i) ForEachActiveCollider(object.Child(i), visit);
}

// Where a free circle is: as Box2D places a circle on a body's origin.
b2Vec2 CentreOf(const FreeBody& body) { return b2Mul(body.xf, b2Vec2_zero); }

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
    physics_.delivery_.Begin(*ColliderOf(fa), *ColliderOf(fb));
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
  for (BodyEntry& entry : bodies_) {
    entry.component->body_ = nullptr;
    entry.component->free_ = false;
    entry.component->freeCircles_ = nullptr;
  }
  for (ColliderEntry& entry : colliders_) {
    Collider2D* collider = entry.component;
    collider->fixture_ = nullptr;
    collider->free_ = false;
    collider->nextCircle_ = nullptr;
    collider->attached_ = nullptr;
    collider->ownBody_ = nullptr;
    collider->inWorld_ = false;
  }
}

void Physics2D::Step(float dt) {
  Sync();
  // Box2D tests its pairs at the step's start too, before it moves anything.
  FindFreeContacts();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  for (BodyEntry& entry : bodies_)
    if (!entry.body) entry.component->freeBody_.Step(dt);
  PullPositions();
  syncedClock_ = scene_.Engine().transformClock;
  delivery_.Deliver(scene_);
}

namespace {

// The ray casts' arithmetic is ours, compiled with the project's flags, so
// that it gives the same bits on every CPU: a library's own (Box2D's shapes,
// built with its packager's flags) may fuse multiply-adds. Each test gives
// the fraction of the way from `from` to `to` where the ray enters the
// shape, a ray that starts inside it entering nowhere.

// A circle of `radius` round `centre`: |from + t (to - from) - centre| =
// radius solved for its smaller root t, in the order of operations of
// Box2D's circle (so the world's fixtures and the free circles hit where
// they always did).
bool RayEntersCircle(const b2Vec2& from, const b2Vec2& to, const b2Vec2& centre, float radius,
                     float& fraction) {
  const float sx = from.x - centre.x, sy = from.y - centre.y;
  const float outside = (sx * sx + sy * sy) - radius * radius;  // < 0: `from` is inside
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float along = sx * dx + sy * dy;
  const float span = dx * dx + dy * dy;
  const float discriminant = along * along - span * outside;
  if (discriminant < 0.0f || span < b2_epsilon) return false;
  const float entry = -(along + std::sqrt(discriminant));  // t × span
  if (!(0.0f <= entry && entry <= span)) return false;
  fraction = entry / span;
  return true;
}

// A convex polygon (its vertices and outward normals in its body's frame,
// the body at `place`): the ray, taken into that frame, clipped by each
// edge's line; it enters where the last clip from outside falls.
bool RayEntersPolygon(const b2Vec2& from, const b2Vec2& to, const b2PolygonShape& polygon,
                      const b2Transform& place, float& fraction) {
  const float c = place.q.c, s = place.q.s;
  const float fx = from.x - place.p.x, fy = from.y - place.p.y;
  const float tx = to.x - place.p.x, ty = to.y - place.p.y;
  const float ax = c * fx + s * fy, ay = c * fy - s * fx;  // `from` in the body's frame
  const float dx = (c * tx + s * ty) - ax, dy = (c * ty - s * tx) - ay;
  float lower = 0.0f, upper = 1.0f;
  bool entered = false;
  for (int i = 0; i < polygon.m_count; ++i) {
    const b2Vec2& normal = polygon.m_normals[i];
    const b2Vec2& vertex = polygon.m_vertices[i];
    // Ahead of the edge's line by `ahead`; closing on it by -`closing` a unit of t.
    const float ahead = normal.x * (vertex.x - ax) + normal.y * (vertex.y - ay);
    const float closing = normal.x * dx + normal.y * dy;
    if (closing == 0.0f) {
      if (ahead < 0.0f) return false;  // outside this edge, and parallel to it
    } else if (closing < 0.0f && ahead < lower * closing) {
      lower = ahead / closing;
      entered = true;
    } else if (closing > 0.0f && ahead < upper * closing) {
      upper = ahead / closing;
    }
    if (upper < lower) return false;
  }
  if (!entered) return false;
  fraction = lower;
  return true;
}

}  // namespace

std::optional<RayHit> Physics2D::RayCast(const glm::vec2& origin, const glm::vec2& direction,
                                         LayerMask layers) {
  const float length = glm::length(direction);
  if (!(length > 0.0f)) return std::nullopt;
  Sync();
  const glm::vec2 end = origin + direction * (kRayLength / length);
  const b2Vec2 from = ToB2(origin), to = ToB2(end);
  // The nearest collider: the world's fixtures first, then the free
  // circles, each only when strictly nearer than the nearest so far.
  float nearest = 1.0f;
  Collider2D* found = nullptr;
  for (const bool free : {false, true}) {
    for (const ColliderEntry& entry : colliders_) {
      Collider2D& collider = *entry.component;
      if (collider.free_ != free || collider.IsDestroyed()) continue;
      if (entry.layer < 0 || entry.layer >= kLayerCount || ((layers >> entry.layer) & 1u) == 0)
        continue;
      float fraction = 1.0f;
      bool hit = false;
      if (free) {
        hit = RayEntersCircle(from, to, CentreOf(collider.attached_->freeBody_),
                              collider.freeRadius_, fraction);
      } else if (collider.fixture_) {
        const b2Shape* shape = collider.fixture_->GetShape();
        const b2Transform& place = collider.fixture_->GetBody()->GetTransform();
        if (shape->GetType() == b2Shape::e_circle) {
          const b2Vec2 centre = b2Mul(place, static_cast<const b2CircleShape*>(shape)->m_p);
          hit = RayEntersCircle(from, to, centre, shape->m_radius, fraction);
        } else if (shape->GetType() == b2Shape::e_polygon) {
          hit = RayEntersPolygon(from, to, *static_cast<const b2PolygonShape*>(shape), place,
                                 fraction);
        }
      }
      if (!hit || !(fraction < nearest)) continue;
      nearest = fraction;
      found = &collider;
    }
  }
  if (!found) return std::nullopt;
  return RayHit{found, ToGlm((1.0f - nearest) * from + nearest * to)};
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
  assert(!world_->IsLocked() && !body.body_ && !body.free_);
  const Pose pose = PoseOf(body.GetTransform());
  if (freeBodies_ && CanFly(body.Object())) {
    body.free_ = true;
    body.freeBody_.Create(pose.position, pose.angle, ToB2(body.velocity_));
  } else {
    body.body_ = MakeDynamicBody(*world_, body, pose.position, pose.angle, ToB2(body.velocity_));
  }
  body.ApplyMass();
  body.slot_ = bodies_.size();
  bodies_.push_back(
      {&body, &body.Object(), body.body_, {pose.position.x, pose.position.y, pose.z}});
  // Colliders already in the world on this object or below may belong here now.
  ForEachActiveCollider(body.Object(), [](Collider2D& collider) { collider.refresh_ = true; });
}

void Physics2D::RemoveBody(Rigidbody2D& body) {
  if (!body.body_ && !body.free_) return;
  assert(!world_->IsLocked());
  if (body.free_) {
    body.velocity_ = ToGlm(body.freeBody_.v);
    // Its circles find a new home, as a body's fixtures do. (Through its own
    // list: while an object is freed, its other components may be gone.)
    for (Collider2D* collider = TakeCircles(body); collider;) {
      Collider2D* next = std::exchange(collider->nextCircle_, nullptr);
      collider->free_ = false;
      collider->attached_ = nullptr;
      collider->refresh_ = true;
      collider = next;
    }
    body.free_ = false;
  } else {
    b2Body* b = body.body_;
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
  }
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
    if (entry.body) {
      Teleport(*entry.body, pose);
    } else {
      Teleport(entry.component->freeBody_, pose);
    }
    entry.synced = {pose.position.x, pose.position.y, pose.z};
  }
  for (ColliderEntry& entry : colliders_) SyncCollider(entry, ChangedSince(*entry.object, clock));
  syncedClock_ = scene_.Engine().transformClock;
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

// The free circles' contacts, as Box2D would find them: a pair begins when
// the two overlap at a step's start (b2TestOverlap's rule) and did not at
// the last one, for as long as both stay placed where they are; layers
// filter as the fixtures' bits do.
void Physics2D::FindFreeContacts() {
  touchingNow_.clear();
  grid_.Clear();
  for (const ColliderEntry& entry : colliders_) {
    Collider2D& collider = *entry.component;
    if (!collider.free_ || entry.layer < 0 || entry.layer >= kLayerCount) continue;
    const FreeBody& body = collider.attached_->freeBody_;
    grid_.Add({CentreOf(body), collider.freeRadius_, entry.layer, collider.attached_, &body.xf,
               &collider});
  }
  if (!grid_.Empty()) {
    grid_.Build();
    found_.clear();
    grid_.TouchEachOther(touches_, found_);
    TouchFixtures();
    for (const FreeCircleGrid::Pair& pair : found_) Touch(*pair.a, *pair.b);
  }
  BeginNewTouches();
}

void Physics2D::TouchFixtures() {
  std::array<b2Filter, kLayerCount> filters;
  for (int layer = 0; layer < kLayerCount; ++layer) filters[layer] = FilterOf(layer);
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      const b2Filter& filter = fixture->GetFilterData();
      // The free circles' layers whose bits pass the fixture's, both ways.
      LayerMask layers = 0;
      for (int layer = 0; layer < kLayerCount; ++layer)
        if ((filter.maskBits & filters[layer].categoryBits) != 0 &&
            (filter.categoryBits & filters[layer].maskBits) != 0)
          layers = static_cast<LayerMask>(layers | (1u << layer));
      grid_.TouchFixture(*fixture, body->GetTransform(), layers, found_);
    }
  }
}

void Physics2D::Touch(Collider2D& a, Collider2D& b) {
  if (a.placing_ < b.placing_) {
    touchingNow_.push_back({a.placing_, b.placing_, &a, &b});
  } else {
    touchingNow_.push_back({b.placing_, a.placing_, &b, &a});
  }
}

void Physics2D::BeginNewTouches() {
  std::sort(touchingNow_.begin(), touchingNow_.end());
  auto before = touching_.begin();
  for (const Touching& now : touchingNow_) {
    while (before != touching_.end() && *before < now) ++before;
    if (before != touching_.end() && !(now < *before)) continue;  // went on touching
    delivery_.Begin(*now.a, *now.b);
  }
  touching_.swap(touchingNow_);
}

void Physics2D::PullPositions() {
  for (BodyEntry& entry : bodies_) {
    const b2Vec2& p = entry.body ? entry.body->GetPosition() : entry.component->freeBody_.xf.p;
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

}  // namespace engine
