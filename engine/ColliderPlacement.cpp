#include "engine/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <utility>
#include <variant>

#include "engine/Collider2D.h"
#include "engine/FloatMath.h"
#include "engine/Physics2DShared.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneObject.h"

// Where each collider goes: a fixture on its body in Box2D's world, a
// static body of its own, or a circle on a free body; and what changes when
// one comes, moves or goes.
namespace engine {

using namespace physics;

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

}  // namespace engine
