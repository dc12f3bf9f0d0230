#include "engine/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>
#include <variant>

#include "engine/Behaviour.h"
#include "engine/Collider2D.h"
#include "engine/Contact.h"
#include "engine/FloatMath.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {
namespace {

b2Vec2 ToB2(const glm::vec2& v) { return {v.x, v.y}; }
glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// The angle about z of a rotation's up axis: a body's heading, whatever 3D
// lean the object shows.
float Heading(const glm::quat& rotation) {
  const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
  return fmath::Atan2(-up.x, up.y);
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

// A body can fly free while every collider that joins it is a trigger
// circle on its own origin, and it has one (a body with none stays in the
// world, where tests look at it).
bool FitsFree(const Collider2D& collider, const SceneObject& bodyObject) {
  if (!collider.IsTrigger() || &collider.Object() != &bodyObject) return false;
  const auto* circle = std::get_if<CircleShape>(&collider.Shape());
  return circle && circle->offset == glm::vec2(0.0f);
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

// Box2D's overlap test of two circles (b2TestOverlap: GJK on two points,
// then the radii), without its general machinery.
bool CirclesOverlap(const b2Vec2& pointA, float radiusA, const b2Vec2& pointB, float radiusB) {
  const float distance = b2Distance(pointA, pointB);
  const float radii = radiusA + radiusB;
  if (distance > radii && distance > b2_epsilon) return distance - radii < 10.0f * b2_epsilon;
  return true;
}

// Where a free circle is: as Box2D places a circle on a body's origin.
b2Vec2 CentreOf(const FreeBody& body) { return b2Mul(body.xf, b2Vec2_zero); }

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
    physics_.began_.push_back(BeganOf(*ColliderOf(fa), *ColliderOf(fb)));
  }

 private:
  Physics2D& physics_;
};

Physics2D::Began Physics2D::BeganOf(Collider2D& a, Collider2D& b) {
  Collider2D* first = &a;
  Collider2D* second = &b;
  if (first->serial_ > second->serial_) std::swap(first, second);
  return {first, second, first->serial_, second->serial_, first->generation_, second->generation_};
}

void Physics2D::CopyFreeBodiesInto(b2World& world) const {
  std::vector<b2Body*> copies(bodies_.size(), nullptr);
  for (size_t k = 0; k < bodies_.size(); ++k) {
    if (bodies_[k].body) continue;
    Rigidbody2D& component = *bodies_[k].component;
    const FreeBody& free = component.freeBody_;
    b2Body* body = copies[k] = MakeDynamicBody(world, component, free.xf.p, free.a, free.v);
    b2MassData mass;
    mass.mass = free.mass;
    mass.center = b2MulT(free.xf, free.c);
    mass.I = 0.0f;
    body->SetMassData(&mass);
    if (free.force.x != 0.0f || free.force.y != 0.0f) body->ApplyForceToCenter(free.force, true);
  }
  for (const ColliderEntry& entry : colliders_) {
    Collider2D& collider = *entry.component;
    if (!collider.free_) continue;
    b2CircleShape circle;
    circle.m_radius = collider.freeRadius_;
    b2FixtureDef def;
    def.shape = &circle;
    def.isSensor = collider.isTrigger_;
    def.filter = FilterOf(entry.layer);
    def.density = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    copies[collider.attached_->slot_]->CreateFixture(&def);
  }
}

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
  syncedClock_ = Transform::ChangeClock();
  Deliver();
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
  if (!body || (!body->Body() && !body->IsFree())) return placement;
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
  float s, c;
  fmath::SinCos(placement.angle, s, c);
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
  if (placement.body && placement.body->free_) {
    if (FitsFree(collider, placement.body->Object())) {
      PlaceFree(collider, placement);
      return;
    }
    Land(*placement.body);
  }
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
  collider.placing_ = ++placings_;
}

void Physics2D::PlaceFree(Collider2D& collider, const Placement& placement) {
  if (collider.free_ && placement == collider.placement_) return;
  DropFixture(collider);
  Rigidbody2D& owner = *placement.body;
  // As a fixture joining a body in the world: the body takes its true angle.
  FreeBody& body = owner.freeBody_;
  const Pose pose = PoseOf(owner.GetTransform());
  if (body.a != pose.angle) body.SetTransform(body.xf.p, pose.angle);
  const glm::vec2 scale = glm::abs(placement.scale);
  collider.freeRadius_ = std::get<CircleShape>(collider.shape_).radius * std::max(scale.x, scale.y);
  collider.free_ = true;
  collider.attached_ = &owner;
  collider.nextCircle_ = owner.freeCircles_;
  owner.freeCircles_ = &collider;
  collider.placement_ = placement;
  collider.placing_ = ++placings_;
}

// A free body's list of its circles: all of them at once, or one that goes.
Collider2D* Physics2D::TakeCircles(Rigidbody2D& body) {
  return std::exchange(body.freeCircles_, nullptr);
}

void Physics2D::LeaveCircles(Rigidbody2D& body, Collider2D& collider) {
  for (Collider2D** link = &body.freeCircles_; *link; link = &(*link)->nextCircle_) {
    if (*link != &collider) continue;
    *link = collider.nextCircle_;
    collider.nextCircle_ = nullptr;
    return;
  }
}

void Physics2D::Land(Rigidbody2D& body) {
  FreeBody& free = body.freeBody_;
  body.free_ = false;
  body.body_ = MakeDynamicBody(*world_, body, free.xf.p, free.a, free.v);
  body.ApplyMass();
  if (free.force.x != 0.0f || free.force.y != 0.0f)
    body.body_->ApplyForceToCenter(free.force, true);
  bodies_[body.slot_].body = body.body_;
  for (Collider2D* collider = TakeCircles(body); collider;) {
    Collider2D* next = std::exchange(collider->nextCircle_, nullptr);
    collider->free_ = false;
    collider->attached_ = nullptr;
    Place(*collider);
    collider = next;
  }
}

void Physics2D::DropFixture(Collider2D& collider) {
  if (collider.free_) {
    // As a fixture of density 0 leaving its body (b2Body::DestroyFixture).
    Rigidbody2D* body = collider.attached_;
    collider.free_ = false;
    collider.attached_ = nullptr;
    if (body) LeaveCircles(*body, collider);
    if (body && body->free_) {
      body->freeBody_.ResetMass();
      body->ApplyMass();
    }
    return;
  }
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

// The free circles' contacts, as Box2D would find them: a pair begins when
// the two overlap at a step's start (b2TestOverlap's rule) and did not at
// the last one, for as long as both stay placed where they are; layers
// filter as the fixtures' bits do. Circles sit in a grid of cells as wide as
// the largest pair of radii, so a circle meets only its own and the eight
// cells round it; each cell's circles of one layer share a hash bucket.
void Physics2D::FindFreeContacts() {
  touchingNow_.clear();
  GridCircles();
  if (!circles_.empty()) {
    TouchFreeCircles();
    TouchFixtures();
  }
  BeginNewTouches();
}

namespace {

// A cell's and its layer's bucket; collisions only cost a look.
uint32_t BucketOf(int layer, int x, int y, uint32_t mask) {
  const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                     static_cast<uint32_t>(layer) * 83492791u;
  return h & mask;
}

int CellOf(float coordinate, float cellSize) {
  const float cell = std::floor(coordinate / cellSize);
  // Far outside any arena, cells clamp: a few extra looks, never a miss.
  return static_cast<int>(std::clamp(cell, -1.0e6f, 1.0e6f));
}

}  // namespace

void Physics2D::GridCircles() {
  circles_.clear();
  freeLayers_ = 0;
  float largest = 0.0f;
  for (const ColliderEntry& entry : colliders_) {
    Collider2D& collider = *entry.component;
    if (!collider.free_ || entry.layer < 0 || entry.layer >= kLayerCount) continue;
    circles_.push_back({CentreOf(collider.attached_->freeBody_), collider.freeRadius_, entry.layer,
                        0, 0, &collider, collider.attached_});
    largest = std::max(largest, collider.freeRadius_);
    freeLayers_ = static_cast<LayerMask>(freeLayers_ | (1u << entry.layer));
  }
  if (circles_.empty()) return;
  // Two circles that overlap by b2TestOverlap's rule are nearer than the sum
  // of their radii and a few millionths; the cell is wider than that.
  cellSize_ = std::max(2.0f * largest, 0.25f) + 0.01f;
  uint32_t buckets = 64;
  while (buckets < 2 * circles_.size()) buckets *= 2;
  bucketMask_ = buckets - 1;
  bucketStart_.assign(buckets + 1, 0);
  for (FreeCircle& circle : circles_) {
    circle.cellX = CellOf(circle.centre.x, cellSize_);
    circle.cellY = CellOf(circle.centre.y, cellSize_);
    ++bucketStart_[BucketOf(circle.layer, circle.cellX, circle.cellY, bucketMask_) + 1];
  }
  for (uint32_t k = 0; k < buckets; ++k) bucketStart_[k + 1] += bucketStart_[k];
  cellOrder_.resize(circles_.size());
  std::vector<uint32_t>& next = gridCursors_;
  next.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  for (uint32_t i = 0; i < circles_.size(); ++i) {
    const FreeCircle& circle = circles_[i];
    cellOrder_[next[BucketOf(circle.layer, circle.cellX, circle.cellY, bucketMask_)]++] = i;
  }
}

template <class Visit>
void Physics2D::VisitCell(int layer, int x, int y, Visit&& visit) const {
  const uint32_t bucket = BucketOf(layer, x, y, bucketMask_);
  for (uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
    const uint32_t index = cellOrder_[k];
    const FreeCircle& circle = circles_[index];
    if (circle.layer == layer && circle.cellX == x && circle.cellY == y) visit(index, circle);
  }
}

void Physics2D::TouchFreeCircles() {
  // The circles of each layer, in their order (a counting sort by layer).
  std::array<uint32_t, kLayerCount + 1> start{};
  for (const FreeCircle& circle : circles_) ++start[static_cast<size_t>(circle.layer) + 1];
  for (int layer = 0; layer < kLayerCount; ++layer) start[layer + 1] += start[layer];
  byLayer_.resize(circles_.size());
  std::array<uint32_t, kLayerCount> next{};
  std::copy(start.begin(), start.end() - 1, next.begin());
  for (uint32_t i = 0; i < circles_.size(); ++i) byLayer_[next[circles_[i].layer]++] = i;

  // Each pair of layers that meet once. Between two layers, the fewer
  // circles look round them for the others (a few ships among hundreds of
  // shots look, not the shots); within one, each pair from its earlier circle.
  for (int a = 0; a < kLayerCount; ++a) {
    if (((freeLayers_ >> a) & 1u) == 0) continue;
    for (int b = a; b < kLayerCount; ++b) {
      if (((freeLayers_ >> b) & 1u) == 0 || ((touches_[a] >> b) & 1u) == 0) continue;
      const bool fewerInA = start[a + 1] - start[a] <= start[b + 1] - start[b];
      const int looking = fewerInA ? a : b, found = fewerInA ? b : a;
      for (uint32_t k = start[looking]; k < start[looking + 1]; ++k) {
        const uint32_t i = byLayer_[k];
        const FreeCircle& self = circles_[i];
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            VisitCell(found, self.cellX + dx, self.cellY + dy,
                      [&](uint32_t j, const FreeCircle& other) {
                        if ((a == b && j <= i) || other.body == self.body) return;
                        if (CirclesOverlap(self.centre, self.radius, other.centre, other.radius))
                          Touch(*self.collider, *other.collider);
                      });
      }
    }
  }
}

void Physics2D::TouchFixtures() {
  const float reach = cellSize_ * 0.5f;  // more than any free circle's radius
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      const b2Filter& filter = fixture->GetFilterData();
      const b2AABB& box = fixture->GetAABB(0);
      const int x0 = CellOf(box.lowerBound.x - reach, cellSize_);
      const int x1 = CellOf(box.upperBound.x + reach, cellSize_);
      const int y0 = CellOf(box.lowerBound.y - reach, cellSize_);
      const int y1 = CellOf(box.upperBound.y + reach, cellSize_);
      const b2Shape* shape = fixture->GetShape();
      const bool round = shape->GetType() == b2Shape::e_circle;
      const b2Vec2 centre =
          round ? b2Mul(body->GetTransform(), static_cast<const b2CircleShape*>(shape)->m_p)
                : b2Vec2_zero;
      Collider2D& collider = *ColliderOf(fixture);
      const auto visit = [&](uint32_t, const FreeCircle& circle) {
        bool overlap;
        if (round) {
          overlap = CirclesOverlap(centre, shape->m_radius, circle.centre, circle.radius);
        } else {
          // Box2D puts the polygon first in a pair with a circle.
          b2CircleShape other;
          other.m_radius = circle.radius;
          overlap =
              b2TestOverlap(shape, 0, &other, 0, body->GetTransform(), circle.body->freeBody_.xf);
        }
        if (overlap) Touch(collider, *circle.collider);
      };
      for (int layer = 0; layer < kLayerCount; ++layer) {
        if (((freeLayers_ >> layer) & 1u) == 0) continue;
        const b2Filter other = FilterOf(layer);
        if ((filter.maskBits & other.categoryBits) == 0 ||
            (filter.categoryBits & other.maskBits) == 0)
          continue;
        for (int y = y0; y <= y1; ++y)
          for (int x = x0; x <= x1; ++x) VisitCell(layer, x, y, visit);
      }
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
    began_.push_back(BeganOf(*now.a, *now.b));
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
