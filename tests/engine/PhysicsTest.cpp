// 2D physics: bodies and their formulas, trigger contacts and their delivery,
// the transform as the truth, switching colliders off, ray casts, the layer
// matrix and determinism.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Contact.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

using engine::BoxShape;
using engine::CircleShape;
using engine::Collider2D;
using engine::ColliderShape;
using engine::Contact;
using engine::kFrameSeconds;
using engine::Physics2D;
using engine::PolygonShape;
using engine::Ref;
using engine::Rigidbody2D;
using engine::RotationZ;
using engine::Scene;
using engine::SceneObject;

namespace {

using Journal = std::vector<std::string>;

// Writes "self<other:layer" for each 2D contact, "self<<other:layer" for 3D.
class ContactLog : public engine::Behaviour {
 public:
  explicit ContactLog(Journal& journal) : journal_(journal) {}
  void OnContact2D(const Contact& c) override { Note("<", c); }
  void OnContact3D(const Contact& c) override { Note("<<", c); }

 private:
  void Note(const char* kind, const Contact& c) {
    journal_.push_back(Object().Name() + kind + c.otherObject->Name() + ":" +
                       std::to_string(c.otherLayer));
  }
  Journal& journal_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Load(); }

  SceneObject& Static(const std::string& name, glm::vec2 at, ColliderShape shape = CircleShape{},
                      int layer = 10, bool trigger = true) {
    SceneObject& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition({at, 0});
    o.AddComponent<Collider2D>(std::move(shape), trigger);
    o.AddComponent<ContactLog>(journal);
    return o;
  }
  SceneObject& Moving(const std::string& name, glm::vec2 at, ColliderShape shape = CircleShape{},
                      int layer = 9, float mass = 1.0f) {
    SceneObject& o = Static(name, at, std::move(shape), layer);
    o.AddComponent<Rigidbody2D>(mass);
    return o;
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) scene.RunFrame();
  }
  Journal Take() { return std::exchange(journal, {}); }
  static void MoveTo(SceneObject& o, glm::vec2 at) { o.GetTransform().SetPosition({at, 0}); }
  std::optional<engine::RayHit> Ray(glm::vec2 from, glm::vec2 direction,
                                    Physics2D::LayerMask layers = Physics2D::kAllLayers) {
    return scene.Physics().RayCast(from, direction, layers);
  }

  Scene scene;
  Journal journal;
};

TEST_F(PhysicsTest, ImpulseAndForceFollowTheirFormulas) {
  for (float mass : {0.5f, 2.0f, 8.0f}) {
    SCOPED_TRACE(mass);
    SceneObject& o = Moving("shot", {0, 0}, CircleShape{}, 9, mass);
    auto& body = *o.GetComponent<Rigidbody2D>();
    const glm::vec2 impulse(3.0f, -1.5f), force(6.0f, 2.0f);

    body.AddImpulse(impulse);  // at once: Δv = J / m
    EXPECT_FLOAT_EQ(body.Velocity().x, impulse.x / mass);
    EXPECT_FLOAT_EQ(body.Velocity().y, impulse.y / mass);

    const glm::vec2 before = body.Velocity();
    body.AddForce(force);  // during the next step only: Δv = F / m × step
    Frames(1);
    const glm::vec2 after = before + force / mass * kFrameSeconds;
    EXPECT_FLOAT_EQ(body.Velocity().x, after.x);
    EXPECT_FLOAT_EQ(body.Velocity().y, after.y);
    Frames(59);
    EXPECT_FLOAT_EQ(body.Velocity().x, after.x);

    // Each step moves by the step's new velocity: 60 of them, a second's flight.
    const glm::vec3 p = o.GetTransform().Position();
    EXPECT_NEAR(p.x, after.x, 1e-4f);
    EXPECT_NEAR(p.y, after.y, 1e-4f);
    o.Destroy();
    Frames(1);
  }
}

TEST_F(PhysicsTest, VelocityAndMassOutliveSwitchingOff) {
  SceneObject& o = Moving("ship", {0, 0}, CircleShape{}, 0, 4.0f);
  auto& body = *o.GetComponent<Rigidbody2D>();
  body.SetVelocity({1.5f, -2.0f});
  o.SetActive(false);
  EXPECT_EQ(body.Body(), nullptr);
  body.AddImpulse({4.0f, 0.0f});  // a switched-off body still takes an impulse
  o.SetActive(true);
  EXPECT_FLOAT_EQ(body.Velocity().x, 2.5f);
  EXPECT_FLOAT_EQ(body.Velocity().y, -2.0f);
  body.AddImpulse({4.0f, 0.0f});  // Δv = J / m: the body came back with its mass
  EXPECT_FLOAT_EQ(body.Velocity().x, 3.5f);
}

// A scene freed with free bodies in it, their components in either order
// (a standard library may free an object's components last first).
TEST(PhysicsTeardownTest, FreeBodiesGoWithTheirSceneWhateverTheOrder) {
  Scene scene;
  scene.Load();
  for (bool bodyFirst : {true, false}) {
    // Built switched off and then switched on, as a template's copy is.
    SceneObject& o = scene.CreateObject(bodyFirst ? "bodyFirst" : "colliderFirst");
    o.SetActive(false);
    if (bodyFirst) o.AddComponent<Rigidbody2D>();
    o.AddComponent<Collider2D>(CircleShape{0.2f});
    if (!bodyFirst) o.AddComponent<Rigidbody2D>();
    o.SetActive(true);
    EXPECT_TRUE(o.GetComponent<Rigidbody2D>()->IsFree());
  }
  scene.RunFrame();
}

TEST_F(PhysicsTest, TriggerReportsOncePerOverlapOnBothSides) {
  Static("rock", {0, 0}, BoxShape{{2, 2}}, 10);
  SceneObject& shot = Moving("shot", {-5, 0}, CircleShape{0.25f}, 9);
  Frames(2);
  EXPECT_EQ(Take(), Journal{});

  MoveTo(shot, {0.5f, 0});
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"rock<shot:9", "shot<rock:10"}));
  Frames(5);  // staying in: no repeat
  EXPECT_EQ(Take(), Journal{});
  MoveTo(shot, {5, 0});
  Frames(3);
  EXPECT_EQ(Take(), Journal{});
  MoveTo(shot, {-0.5f, 0.5f});
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"rock<shot:9", "shot<rock:10"}));
}

TEST_F(PhysicsTest, MovingThroughByVelocityReportsButTeleportingAcrossDoesNot) {
  Static("wall", {0, 0}, BoxShape{{0.5f, 10}}, 11);
  SceneObject& ship = Moving("ship", {-4, 0}, CircleShape{0.25f}, 0);
  Frames(1);
  MoveTo(ship, {4, 0});  // a wrap from one edge to the other
  Frames(3);
  EXPECT_EQ(Take(), Journal{});
  EXPECT_FLOAT_EQ(ship.GetTransform().Position().x, 4.0f);

  ship.GetComponent<Rigidbody2D>()->SetVelocity({-6, 0});
  Frames(60);
  EXPECT_EQ(Take(), (Journal{"wall<ship:0", "ship<wall:11"}));
  EXPECT_NEAR(ship.GetTransform().Position().x, -2.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodiesUnderAMovedTurnedScaledParentMoveInWorldSpace) {
  SceneObject& container = scene.CreateObject("container");
  container.GetTransform().SetPosition({10, -2, 1});
  container.GetTransform().SetRotation(RotationZ(90));
  container.GetTransform().SetLocalScale({2, 2, 2});
  SceneObject& shot = Moving("shot", {0, 0});
  shot.SetParent(&container);
  shot.GetTransform().SetPosition({3, 4, 0.5f});
  shot.GetComponent<Rigidbody2D>()->SetVelocity({0, 6});
  Frames(10);
  const glm::vec3 p = shot.GetTransform().Position();
  EXPECT_NEAR(p.x, 3.0f, 1e-4f);
  EXPECT_NEAR(p.y, 5.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.5f, 1e-4f);                            // the physics keeps the world z
  EXPECT_NEAR(Ray({3, 9}, {0, -1})->point.y, 6.0f, 1e-3f);  // radius 0.5 × scale 2
}

TEST_F(PhysicsTest, CompoundChildColliderReportsOnItsObjectAndTheBodys) {
  SceneObject& ship = scene.CreateObject("ship");
  ship.AddComponent<Rigidbody2D>();
  ship.AddComponent<ContactLog>(journal);
  SceneObject& wing = ship.CreateChild("wing");
  wing.GetTransform().SetLocalPosition({1, 0, 0});
  wing.AddComponent<Collider2D>(CircleShape{0.25f});
  wing.AddComponent<ContactLog>(journal);
  ship.GetTransform().SetRotation(RotationZ(90));  // the wing is now above the ship
  ship.GetTransform().SetPosition({2, 0, 0});

  Static("rock", {0, -5});
  Frames(1);
  EXPECT_EQ(Take(), Journal{});
  MoveTo(*scene.Find("rock"), {2, 1});
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"wing<rock:10", "ship<rock:10", "rock<wing:0"}));

  // The wing moves with its body.
  ship.GetComponent<Rigidbody2D>()->SetVelocity({0, -60});
  Frames(1);
  const auto hit = Ray({-3, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wing.GetComponent<Collider2D>());
  EXPECT_NEAR(hit->point.x, 1.75f, 1e-3f);
}

TEST_F(PhysicsTest, ThreeDColliderPairsAlsoRaiseThreeDContacts) {
  Moving("a", {0, 0});
  SceneObject& b = scene.CreateObject("b");
  b.SetLayer(10);
  b.AddComponent<Collider2D>(CircleShape{}, true, true);
  b.AddComponent<ContactLog>(journal);
  SceneObject& c = scene.CreateObject("c");
  c.SetLayer(11);
  c.AddComponent<Collider2D>(CircleShape{}, true, true);
  c.AddComponent<ContactLog>(journal);
  c.AddComponent<Rigidbody2D>();
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"a<b:10", "b<a:9", "a<c:11", "c<a:9", "b<c:11", "c<b:10", "b<<c:11",
                             "c<<b:10"}));
}

TEST_F(PhysicsTest, SwitchedOffCollidersAreSilent) {
  enum class Way { Deactivate, DeactivateParent, Destroy, DestroyComponent };
  for (Way way : {Way::Deactivate, Way::DeactivateParent, Way::Destroy, Way::DestroyComponent}) {
    SCOPED_TRACE(static_cast<int>(way));
    SceneObject& holder = scene.CreateObject("holder");
    SceneObject& rock = holder.CreateChild("rock");
    rock.SetLayer(10);
    rock.AddComponent<Collider2D>(BoxShape{{2, 2}});
    rock.AddComponent<ContactLog>(journal);
    SceneObject& shot = Moving("shot", {-5, 0});
    Frames(1);
    switch (way) {
      case Way::Deactivate: rock.SetActive(false); break;
      case Way::DeactivateParent: holder.SetActive(false); break;
      case Way::Destroy: rock.Destroy(); break;
      case Way::DestroyComponent: scene.Destroy(*rock.GetComponent<Collider2D>()); break;
    }
    MoveTo(shot, {0, 0});
    Frames(2);
    EXPECT_EQ(Take(), Journal{});
    EXPECT_FALSE(Ray({0.8f, 5}, {0, -1}));  // the shot lies off both lines
    EXPECT_FALSE(Ray({-3, 0.8f}, {1, 0}));

    if (way == Way::Deactivate || way == Way::DeactivateParent) {
      rock.SetActive(true);
      holder.SetActive(true);
      Frames(1);
      EXPECT_EQ(Take(), (Journal{"rock<shot:9", "shot<rock:10"}));
      EXPECT_TRUE(Ray({-3, 0.8f}, {1, 0}));
    }
    holder.Destroy();
    shot.Destroy();
    Frames(1);
  }
}

// Destroys or deactivates its own object when a contact begins.
class Vanish : public engine::Behaviour {
 public:
  explicit Vanish(bool destroy) : destroy_(destroy) {}
  void OnContact2D(const Contact&) override {
    if (destroy_) {
      Object().Destroy();
    } else {
      Object().SetActive(false);
    }
  }

 private:
  bool destroy_;
};

TEST_F(PhysicsTest, VanishingInsideItsOwnContactCallEndsItsContacts) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy);
    SceneObject& first = Static("first", {0, 0});
    SceneObject& second = Static("second", {0.5f, 0});
    SceneObject& shot = Moving("shot", {-5, 0});
    shot.AddComponent<Vanish>(destroy);
    Ref<SceneObject> ref(shot);
    Frames(1);
    MoveTo(shot, {0.25f, 0});  // touches both at once
    Frames(1);
    // Its first contact takes it out: the second is never delivered.
    EXPECT_EQ(Take(), (Journal{"first<shot:9", "shot<first:10"}));
    EXPECT_EQ(ref.Get() == nullptr, destroy);
    Frames(3);
    EXPECT_EQ(Take(), Journal{});
    EXPECT_EQ(Ray({-3, 0}, {1, 0})->collider, first.GetComponent<Collider2D>());
    for (SceneObject* o : {&first, &second, ref.Get()})
      if (o) o->Destroy();
    Frames(1);
  }
}

TEST_F(PhysicsTest, ContactCallsComeInTheOrderTheCollidersEnteredTheWorld) {
  // Named unlike their order, all overlapping one shot at once.
  SceneObject& shot = Moving("shot", {9, 9});
  for (const char* name : {"c", "a", "d", "b"}) Static(name, {0, 0});
  Frames(1);
  MoveTo(shot, {0, 0});
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"shot<c:10", "c<shot:9", "shot<a:10", "a<shot:9", "shot<d:10",
                             "d<shot:9", "shot<b:10", "b<shot:9"}));
}

TEST_F(PhysicsTest, RayFindsTheFirstColliderAndSkipsTheOneAroundItsStart) {
  Static("near", {2, 0}, BoxShape{{1, 1}});
  Moving("middle", {4, 0}, CircleShape{0.5f});
  Static("far", {6, 0}, PolygonShape{{{-0.5f, -1}, {0.5f, -1}, {0, 1}}}, 10, false);
  Static("off", {4, 3}).SetActive(false);
  struct Case {
    glm::vec2 from, direction;
    const char* name;  // nullptr: a miss
    glm::vec2 point;
    Physics2D::LayerMask layers = Physics2D::kAllLayers;
  };
  constexpr Physics2D::LayerMask kNotTen = static_cast<Physics2D::LayerMask>(~(1u << 10));
  const Case cases[] = {
      {{0, 0}, {1, 0}, "near", {1.5f, 0}},
      {{0, 0}, {250, 0}, "near", {1.5f, 0}},   // the direction's length does not matter
      {{2, 0}, {1, 0}, "middle", {3.5f, 0}},   // starts inside "near"
      {{4, 0}, {1, 0}, "far", {5.75f, 0}},     // starts inside "middle"
      {{6, 0}, {-1, 0}, "middle", {4.5f, 0}},  // starts inside "far"
      {{4, -9}, {0, 1}, "middle", {4, -0.5f}},
      {{0, 0}, {-1, 0}, nullptr, {}},
      {{4, 9}, {0, 1}, nullptr, {}},
      {{4, 9}, {0, -1}, "middle", {4, 0.5f}},  // through "off", which is switched off
      {{0, 0}, {0, 0}, nullptr, {}},
      {{0, 0}, {1, 0}, "middle", {3.5f, 0}, kNotTen},  // through "near" and "far" (layer 10)
      {{4, 9}, {0, -1}, nullptr, {}, 1u << 10},        // "middle" is on 9
  };
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.from.x << "," << c.from.y << " -> " << c.direction.x << "," << c.direction.y);
    const auto hit = Ray(c.from, c.direction, c.layers);
    if (!c.name) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().Name(), c.name);
    EXPECT_NEAR(hit->point.x, c.point.x, 1e-3f);
    EXPECT_NEAR(hit->point.y, c.point.y, 1e-3f);
  }
}

// The ray cast's own arithmetic hits a circle, in Box2D's world or flying
// free, where Box2D's circle shape says, to the bit: the game's lasers on
// this machine strike where they did when Box2D cast them.
TEST_F(PhysicsTest, RaysHitCirclesWhereBox2DsCircleShapeSays) {
  SceneObject& fixed = Static("fixed", {0, 0}, CircleShape{0.5f});
  SceneObject& flying = Moving("flying", {0, 0}, CircleShape{0.5f});
  engine::Random random;
  random.Seed(3);
  int hits = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    SceneObject& target = trial % 2 ? flying : fixed;
    SceneObject& other = trial % 2 ? fixed : flying;
    const float scale = random.Range(0.1f, 6.0f);
    const float radius = 0.5f * scale;  // as the collider scales its circle
    const glm::vec2 centre{random.Range(-20.0f, 20.0f), random.Range(-20.0f, 20.0f)};
    target.GetTransform().SetLocalScale({scale, scale, 1});
    MoveTo(target, centre);
    MoveTo(other, {5000, 5000});  // beyond every ray
    const glm::vec2 from{random.Range(-30.0f, 30.0f), random.Range(-30.0f, 30.0f)};
    // Aimed near the centre, so that about half the rays hit.
    const glm::vec2 direction =
        centre + glm::vec2{random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f)} *
                     radius - from;
    const std::optional<engine::RayHit> hit = Ray(from, direction);
    SCOPED_TRACE(testing::Message() << "trial " << trial);

    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform place;
    place.Set({centre.x, centre.y}, 0.0f);
    b2RayCastInput input;
    input.p1 = {from.x, from.y};
    const glm::vec2 end = from + direction * (Physics2D::kRayLength / glm::length(direction));
    input.p2 = {end.x, end.y};
    input.maxFraction = 1.0f;
    b2RayCastOutput output;
    if (!circle.RayCast(&output, input, place, 0)) {
      EXPECT_FALSE(hit);
      continue;
    }
    ++hits;
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, target.GetComponent<Collider2D>());
    const b2Vec2 point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
    EXPECT_EQ(hit->point.x, point.x);
    EXPECT_EQ(hit->point.y, point.y);
  }
  EXPECT_GT(hits, 500);
  EXPECT_LT(hits, 1500);
}

// A round body that turns is not teleported for it (nothing about it
// changes); a box that joins it later still lies at the body's true angle.
TEST_F(PhysicsTest, AShapeJoiningARoundBodyThatTurnedLiesAtItsAngle) {
  SceneObject& body = Moving("round", {0, 0}, CircleShape{0.5f});
  Frames(1);
  body.GetTransform().SetRotation(RotationZ(90));
  Frames(1);
  EXPECT_NEAR(Ray({0, 5}, {0, -1})->point.y, 0.5f, 1e-3f);
  SceneObject& bar = body.CreateChild("bar");
  bar.SetLayer(10);
  bar.AddComponent<Collider2D>(BoxShape{{2, 0.2f}});  // along the body's x: the world's y
  Frames(1);
  EXPECT_NEAR(Ray({0, 5}, {0, -1})->point.y, 1, 1e-3f);
  EXPECT_NEAR(Ray({5, 0}, {-1, 0})->point.x, 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, ColliderSizeFollowsTheWorldScale) {
  engine::Template shot("shot", [](SceneObject& root) {
    root.AddComponent<Rigidbody2D>();
    root.AddComponent<Collider2D>(CircleShape{0.5f});
  });
  SceneObject& container = scene.CreateObject("container");
  container.GetTransform().SetLocalScale({2, 2, 1});
  SceneObject& copy = scene.Instantiate(shot, {0, 0, 0}, glm::quat(1, 0, 0, 0), &container);
  // Scaled after creation, as a gun does with its projectiles' size.
  copy.GetTransform().SetLocalScale(copy.GetTransform().LocalScale() * 3.0f);
  EXPECT_NEAR(Ray({0, 9}, {0, -1})->point.y, 3.0f, 1e-3f);
  copy.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_NEAR(Ray({0, 9}, {0, -1})->point.y, 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, CollidersFindBodiesWhateverTheOrderOfArrival) {
  // Collider first, body later: the collider leaves its static body and moves.
  SceneObject& late = Static("late", {0, 0});
  Frames(1);
  late.AddComponent<Rigidbody2D>().SetVelocity({0, 60});
  // A template whose collider comes before its body on the same object.
  engine::Template recipe("ship", [](SceneObject& root) {
    root.AddComponent<Collider2D>(CircleShape{0.5f});
    root.AddComponent<Rigidbody2D>();
  });
  SceneObject& ship = scene.Instantiate(recipe, {5, 0, 0});
  ship.GetComponent<Rigidbody2D>()->SetVelocity({0, 60});
  Frames(1);
  EXPECT_EQ(late.GetComponent<Collider2D>()->AttachedBody(), late.GetComponent<Rigidbody2D>());
  EXPECT_NEAR(Ray({-3, 1}, {1, 0})->point.x, -0.5f, 1e-3f);
  EXPECT_NEAR(Ray({3, 1}, {1, 0})->point.x, 4.5f, 1e-3f);

  // Its body gone, the collider stays behind as a static one.
  late.GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  scene.Destroy(*late.GetComponent<Rigidbody2D>());
  Frames(1);
  EXPECT_EQ(late.GetComponent<Collider2D>()->AttachedBody(), nullptr);
  EXPECT_NEAR(Ray({0, 9}, {0, -1})->point.y, 1.5f, 1e-3f);
  Frames(1);
  EXPECT_NEAR(Ray({0, 9}, {0, -1})->point.y, 1.5f, 1e-3f);
}

TEST_F(PhysicsTest, TheLayerMatrixKeepsPairsApartAsTheGameSetsIt) {
  EXPECT_TRUE(scene.Physics().LayersTouch(9, 9));  // by default every layer meets every other
  scene.Physics().SetLayersTouch(9, 9, false);
  EXPECT_FALSE(scene.Physics().LayersTouch(9, 9));
  EXPECT_TRUE(scene.Physics().LayersTouch(9, 10));
  EXPECT_TRUE(scene.Physics().LayersTouch(0, 0));
  EXPECT_FALSE(scene.Physics().LayersTouch(9, engine::Physics2D::kLayerCount));
  Moving("p1", {0, 0}, CircleShape{}, 9);
  Moving("p2", {0.2f, 0}, CircleShape{}, 9);
  Frames(2);
  EXPECT_EQ(Take(), Journal{});

  scene.Physics().SetLayersTouch(9, 9, true);  // applies to pairs already overlapping
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"p1<p2:9", "p2<p1:9"}));

  scene.Physics().SetLayersTouch(9, 9, false);
  scene.Find("p2")->SetLayer(10);  // a new layer counts from the next step
  Frames(1);
  EXPECT_EQ(Take(), Journal{});  // still the same overlap
  MoveTo(*scene.Find("p2"), {5, 0});
  Frames(1);
  MoveTo(*scene.Find("p2"), {0, 0});
  Frames(1);
  EXPECT_EQ(Take(), (Journal{"p1<p2:10", "p2<p1:9"}));
}

// Wraps its object around a 6 × 10 arena, as ships do.
class Wrap : public engine::Behaviour {
 public:
  void OnLateFrame(float) override {
    engine::Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    if (std::abs(p.x) <= 3 && std::abs(p.y) <= 5) return;
    if (std::abs(p.x) > 3) p.x = -p.x;
    if (std::abs(p.y) > 5) p.y = -p.y;
    t.SetPosition(p);
  }
};

// Turns back and pushes on every contact: the state depends on every step.
class Bounce : public engine::Behaviour {
 public:
  void OnContact2D(const Contact&) override {
    GetTransform().Rotate({0, 0, 1}, 90);
    auto& body = *Object().GetComponent<Rigidbody2D>();
    body.AddImpulse(-body.Velocity() * 0.5f);
    body.AddForce(glm::vec2(GetTransform().Up()) * 5.0f);
  }
};

// Stirs the arena each frame: switches a body off or on, moves one to
// another layer or place, and casts a ray, noting what it hits.
class Churn : public engine::Behaviour {
 public:
  Churn(SceneObject& container, Journal& journal) : container_(container), journal_(journal) {}
  void OnFrame(float) override {
    using engine::Random;
    SceneObject& o =
        container_.Child(GetScene().Random().Range(0, static_cast<int>(container_.ChildCount())));
    switch (GetScene().Random().Range(0, 8)) {
      case 0: o.SetActive(!o.ActiveSelf()); break;
      case 1: o.SetLayer(GetScene().Random().Range(9, 12)); break;
      case 2:
        o.GetTransform().SetPosition({GetScene().Random().Range(-3.0f, 3.0f), 0.0f, 0});
        break;
      default: break;
    }
    const glm::vec2 from{GetScene().Random().Range(-3.0f, 3.0f), -5.0f};
    if (auto hit =
            GetScene().Physics().RayCast(from, {GetScene().Random().Range(-1.0f, 1.0f), 1.0f})) {
      char bits[2 * sizeof(float)];
      std::memcpy(bits, &hit->point, sizeof bits);
      journal_.push_back("ray>" + hit->collider->Object().Name() + std::string(bits, sizeof bits));
    }
  }

 private:
  SceneObject& container_;
  Journal& journal_;
};

struct ArenaRun {
  std::vector<float> state;  // every body's place and velocity at the end
  Journal events;            // every contact and ray hit, in order
  int freeBodies = 0;        // bodies that flew free of Box2D's world at the end
};

// 40 bodies of every kind (trigger and solid circles and boxes) on three
// layers that meet, bouncing, wrapping and being stirred, among still
// circles and boxes. `solid`: half the bodies are solid, and meet each
// other as bodies do.
ArenaRun RunArena(uint64_t seed, int steps, bool freeBodies = true, bool solid = true) {
  ArenaRun run;
  Scene scene;
  scene.Random().Seed(seed);
  scene.Physics().SetFreeBodies(freeBodies);
  scene.Load();
  SceneObject& container = scene.CreateObject("container");
  for (int k = 0; k < 40; ++k) {
    SceneObject& o = container.CreateChild("o" + std::to_string(k));
    o.SetLayer(k % 4 == 0 ? 9 : 10);
    o.GetTransform().SetPosition(
        {scene.Random().Range(-3.0f, 3.0f), scene.Random().Range(-5.0f, 5.0f), 0});
    const float size = scene.Random().Range(0.1f, 0.4f);
    const bool trigger = !solid || k % 2 == 0;
    if (k % 3 == 0) {
      o.AddComponent<Collider2D>(BoxShape{{size, size * 2}}, trigger);
    } else {
      o.AddComponent<Collider2D>(CircleShape{size}, trigger);
    }
    o.AddComponent<Rigidbody2D>(scene.Random().Range(0.5f, 2.0f))
        .SetVelocity({scene.Random().Range(-3.0f, 3.0f), scene.Random().Range(-3.0f, 3.0f)});
    o.AddComponent<Wrap>();
    o.AddComponent<Bounce>();
    o.AddComponent<ContactLog>(run.events);
  }
  for (int k = 0; k < 6; ++k) {
    SceneObject& still = scene.CreateObject("still" + std::to_string(k));
    still.SetLayer(10);
    still.GetTransform().SetPosition({-2.5f + k, k % 2 ? 2.0f : -2.0f, 0});
    if (k % 2) {
      still.AddComponent<Collider2D>(CircleShape{0.5f}, k < 3);
    } else {
      still.AddComponent<Collider2D>(BoxShape{{0.6f, 0.3f}}, k < 3);
    }
    still.AddComponent<ContactLog>(run.events);
  }
  scene.CreateObject("stirrer").AddComponent<Churn>(container, run.events);
  for (int k = 0; k < steps; ++k) scene.RunFrame();
  for (size_t i = 0; i < container.ChildCount(); ++i) {
    const glm::vec3 p = container.Child(i).GetTransform().Position();
    const Rigidbody2D& body = *container.Child(i).GetComponent<Rigidbody2D>();
    const glm::vec2 v = body.Velocity();
    run.state.insert(run.state.end(), {p.x, p.y, v.x, v.y});
    run.freeBodies += body.IsFree();
  }
  return run;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(PhysicsDeterminismTest, TwoRunsAreBitIdentical) {
  const ArenaRun first = RunArena(7, 10000);
  const ArenaRun second = RunArena(7, 10000);
  EXPECT_TRUE(SameBits(first.state, second.state));
  EXPECT_EQ(first.events, second.events);
  // And the arena did something: another seed ends elsewhere.
  EXPECT_NE(RunArena(8, 100).state, RunArena(7, 100).state);
}

// Bodies flying free of Box2D's world move, meet and are hit by rays
// exactly as the same bodies in the world: the same bits, the same
// contacts in the same order. (Solid bodies meeting each other are left
// out: Box2D resolves a crowd of solid contacts in the order its broad
// phase found them, which the free bodies' absence changes. The game has
// none.)
TEST(PhysicsDeterminismTest, FreeBodiesDoWhatTheWorldDoes) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const ArenaRun free = RunArena(seed, 3000, true, false);
    const ArenaRun world = RunArena(seed, 3000, false, false);
    EXPECT_GT(free.freeBodies, 5);
    EXPECT_EQ(world.freeBodies, 0);
    EXPECT_TRUE(SameBits(free.state, world.state));
    EXPECT_GT(free.events.size(), 100u);
    EXPECT_EQ(free.events, world.events);
    for (size_t i = 0; i < std::min(free.events.size(), world.events.size()); ++i)
      if (free.events[i] != world.events[i]) {
        ADD_FAILURE() << "first difference at " << i << ": " << free.events[i] << " vs " << world.events[i]
                      << " of " << free.events.size() << "/" << world.events.size();
        break;
      }
  }
}

}  // namespace
