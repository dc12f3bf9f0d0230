/*
 * Exercises the engine's Transform through small scenes: values go in through the local or world
 * setters and come back through the getters, the matrix or a second computation written here.
 * World position, rotation and scale depend on the whole parent chain, so the hierarchy tests
 * build parents first and then read from the child. Two tests cover what caching needs: a stamp
 * that rises with a change, and world poses equal to a fresh computation. The rest pin the range
 * of Euler angles, the frame a turn is applied in and the clamping of Slerp.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "engine/Scene.h"

using engine::RotationZ;
using engine::Scene;
using engine::SceneObject;
using engine::Space;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
  EXPECT_NEAR(a.z, b.z, kEps);
}

// Same rotation (q and -q are one rotation).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  // For unit quaternions the dot product is the cosine of half the angle between the two
  // rotations, so both 1 and -1 mean the same one. The cosine is flat there: a tolerance of 1e-4
  // lets about 1.6 degrees through.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, kEps);
}

TEST(TransformTest, WorldAndLocalRoundTripUnderRotatedAndScaledParents) {
  Scene scene;
  SceneObject& grand = scene.CreateObject("grand");
  grand.GetTransform().SetPosition({5, -2, 0});
  grand.GetTransform().SetRotation(RotationZ(90));
  grand.GetTransform().SetLocalScale({2, 2, 2});
  SceneObject& parent = grand.CreateChild("parent");
  parent.GetTransform().SetLocalPosition({1, 0, 0});
  parent.GetTransform().SetLocalRotation(RotationZ(-30));
  SceneObject& child = parent.CreateChild("child");

  // A local offset of (1, 0) under a parent turned 90° and scaled 2 is (0, 2).
  ExpectNear(parent.GetTransform().Position(), {5, 0, 0});
  // The world setter has to undo the parent chain. The parent sits at (5, 0), turned 60° in all
  // and scaled 2, so the offset (-2, 4, 0.5) turned back by 60° and halved gives a local position
  // of about (1.23, 1.87, 0.25).
  child.GetTransform().SetPosition({3, 4, 0.5f});
  child.GetTransform().SetRotation(RotationZ(200));
  ExpectNear(child.GetTransform().Position(), {3, 4, 0.5f});
  ExpectSameRotation(child.GetTransform().Rotation(), RotationZ(200));
  EXPECT_NEAR(child.GetTransform().EulerAngles().z, 200.0f, kEps);

  // Reparenting keeps the world place.
  child.SetParent(nullptr);
  ExpectNear(child.GetTransform().LocalPosition(), {3, 4, 0.5f});
  ExpectSameRotation(child.GetTransform().LocalRotation(), RotationZ(200));
  child.SetParent(&parent);
  ExpectNear(child.GetTransform().Position(), {3, 4, 0.5f});
  // A scale taken over on detaching but not divided out again on reattaching would read 4 here.
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
}

TEST(TransformTest, PointMappingsMatchTheMatrixUnderNonUniformScale) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetPosition({1, 2, 3});
  parent.GetTransform().SetRotation(RotationZ(30));
  // An uneven scale above a turned child shears it, which no single position, rotation and scale
  // can express. Mapping a point must therefore go link by link, as the matrix does.
  parent.GetTransform().SetLocalScale({2, 0.5f, 1});
  SceneObject& child = parent.CreateChild("child");
  child.GetTransform().SetLocalPosition({-1, 4, 0});
  child.GetTransform().SetLocalRotation(RotationZ(-75));
  child.GetTransform().SetLocalScale({3, 1, 1});

  const glm::vec3 local(0.5f, -2, 1);
  const engine::Transform& t = child.GetTransform();
  // The w of 1 makes the matrix apply its translation too. The point is scaled to (1.5, -2, 1) in
  // the child first and ends near (-3.91, 0.34, 4) in the world.
  ExpectNear(t.TransformPoint(local), glm::vec3(t.LocalToWorld() * glm::vec4(local, 1)));
  ExpectNear(t.InverseTransformPoint(t.TransformPoint(local)), local);
}

// Caches (the physics world) rely on every change renewing the stamp.
TEST(TransformTest, EveryChangeRenewsTheChangeStamp) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& o = scene.CreateObject("o");
  engine::Transform& t = o.GetTransform();
  // The last entry puts `o` under an untouched parent: a change of the chain counts even when no
  // local value is written.
  const std::function<void()> changes[] = {
      [&] { t.SetLocalPosition({1, 0, 0}); },
      [&] { t.SetLocalRotation(RotationZ(10)); },
      [&] { t.SetLocalScale({2, 2, 2}); },
      [&] { t.SetPosition({0, 1, 0}); },
      [&] { t.SetRotation(RotationZ(20)); },
      [&] { t.SetEulerAngles({0, 0, 30}); },
      [&] { t.SetLocalEulerAngles({0, 0, 40}); },
      [&] { t.Rotate({0, 0, 1}, 5); },
      [&] { t.Rotate({0, 0, 1}, 5, Space::World); },
      [&] { o.SetParent(&parent, false); },
  };
  for (size_t k = 0; k < std::size(changes); ++k) {
    SCOPED_TRACE(k);
    const uint64_t before = t.ChangeStamp();
    (void)t.Position();
    // Reading must not renew the stamp, or a cache that compares stamps would never find its copy
    // current.
    EXPECT_EQ(t.ChangeStamp(), before);
    changes[k]();
    EXPECT_GT(t.ChangeStamp(), before);
    EXPECT_EQ(t.ChangeStamp(), t.ChangeClock());
  }
}

// The world pose of `t` computed link by link from the local values, as if
// nothing were kept: what a kept pose must equal, bit for bit.
std::pair<glm::vec3, glm::quat> FreshWorldPose(const engine::Transform& t) {
  const engine::Transform* parent = t.Parent();
  if (!parent) return {t.LocalPosition(), t.LocalRotation()};
  std::vector<const engine::Transform*> chain;
  // Inserting at the front puts the root first, the order in which the rotations are multiplied:
  // for the child below, {grand, parent}.
  for (const engine::Transform* p = parent; p; p = p->Parent()) chain.insert(chain.begin(), p);
  glm::quat rotation = chain.front()->LocalRotation();
  for (size_t k = 1; k < chain.size(); ++k)
    rotation = glm::normalize(rotation * chain[k]->LocalRotation());
  // Only the rotation is rebuilt from local values; the position goes through the parent's own
  // TransformPoint, which brings in the scales. Normalizing after each product is part of the
  // expected result, since another rounding would break the exact comparison.
  return {parent->TransformPoint(t.LocalPosition()), glm::normalize(rotation * t.LocalRotation())};
}

// A world pose read once is kept until something on its chain changes:
// every change below, anywhere on the chain, gives exactly what a fresh
// computation gives.
TEST(TransformTest, AKeptWorldPoseFollowsEveryChangeOnItsChain) {
  Scene scene;
  SceneObject& other = scene.CreateObject("other");
  other.GetTransform().SetLocalPosition({-3, 7, 0});
  other.GetTransform().SetLocalRotation(RotationZ(33));
  SceneObject& grand = scene.CreateObject("grand");
  SceneObject& parent = grand.CreateChild("parent");
  SceneObject& child = parent.CreateChild("child");
  child.GetTransform().SetLocalPosition({0.3f, 1.7f, 0});
  child.GetTransform().SetLocalRotation(RotationZ(11));
  engine::Transform& g = grand.GetTransform();
  engine::Transform& p = parent.GetTransform();
  engine::Transform& c = child.GetTransform();
  // The entries build on one another, so their order matters: turning `other` at the end reaches
  // the child only because the entry before put the child under it.
  const std::function<void()> changes[] = {
      [&] { g.SetLocalPosition({5, -2, 0}); },
      [&] { g.SetLocalRotation(RotationZ(90)); },
      [&] { g.SetLocalScale({2, 3, 1}); },
      [&] { p.SetLocalPosition({1, 0.5f, 0}); },
      [&] { p.Rotate({0, 0, 1}, -30, Space::World); },
      [&] { p.SetLocalScale({0.5f, 0.5f, 1}); },
      [&] { c.SetPosition({2, 2, 0}); },
      [&] { c.Rotate({0, 0, 1}, 7); },
      [&] { parent.SetParent(&other); },
      [&] { parent.SetParent(&grand, false); },
      [&] { child.SetParent(nullptr); },
      [&] { child.SetParent(&other, false); },
      [&] { other.GetTransform().SetEulerAngles({0, 0, 250}); },
  };
  for (size_t k = 0; k < std::size(changes); ++k) {
    SCOPED_TRACE(k);
    (void)c.Position();
    (void)c.Rotation();
    // The two reads just above leave a kept pose in place. Without them the reads after the change
    // could be first computations and would prove nothing about renewal.
    changes[k]();
    const auto [position, rotation] = FreshWorldPose(c);
    EXPECT_EQ(c.Position(), position);
    EXPECT_EQ(c.Rotation(), rotation);
  }
}

TEST(TransformTest, EulerAnglesAreInZeroTo360) {
  struct Case {
    glm::vec3 set;
    glm::vec3 read;
  } cases[] = {
      {{0, 0, 90}, {0, 0, 90}},   {{0, 0, -90}, {0, 0, 270}}, {{0, 0, 360}, {0, 0, 0}},
      {{0, 300, 0}, {0, 300, 0}}, {{0, -60, 0}, {0, 300, 0}}, {{10, 20, 30}, {10, 20, 30}},
      {{0, 0, 725}, {0, 0, 5}},
  };
  Scene scene;
  engine::Transform& t = scene.CreateObject("o").GetTransform();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.set.x << "," << c.set.y << "," << c.set.z);
    t.SetEulerAngles(c.set);
    glm::vec3 e = t.EulerAngles();
    for (int k = 0; k < 3; ++k) {
      // Measures the distance round the circle: 359.9999 against 0 gives d = 359.9999, and 360 - d
      // = 0.0001 passes.
      float d = std::fmod(std::abs(e[k] - c.read[k]), 360.0f);
      EXPECT_LT(std::min(d, 360.0f - d), 1e-3f);
      EXPECT_GE(e[k], 0.0f);
      // Adding 360 to a tiny negative angle such as -0.000001 rounds to 360 itself in a float,
      // which is outside the range.
      EXPECT_LT(e[k], 360.0f);
    }
  }
}

// A turn about z made for a right angle reads exactly that angle back: the
// base's gun fires strictly between 90 and 270, and skips at exactly 90.
TEST(TransformTest, ARightAngleAboutZReadsBackExactly) {
  for (float degrees : {0.0f, 90.0f, 180.0f, 270.0f}) {
    SCOPED_TRACE(degrees);
    // Compared exactly, because a tolerance would let 90.00001 through, and a strict "greater than
    // 90" takes that the other way.
    EXPECT_EQ(engine::EulerFromQuat(engine::RotationZ(degrees)).z, degrees);
  }
}

TEST(TransformTest, RotateInOwnAndWorldFrames) {
  Scene scene;
  engine::Transform& t = scene.CreateObject("o").GetTransform();
  t.Rotate({0, 0, 1}, 180);  // a 180-degree turn about z
  ExpectNear(t.Up(), {0, -1, 0});
  EXPECT_NEAR(t.EulerAngles().z, 180.0f, 1e-3f);

  // Banked about its own y, then turned about the world's z: own y follows.
  t.SetRotation(glm::quat(1, 0, 0, 0));
  t.Rotate({0, 1, 0}, 60, Space::Self);
  // Turned about its own banked z instead, the object would have its up at (-0.5, 0, 0.87).
  t.Rotate({0, 0, 1}, 90, Space::World);
  ExpectNear(t.Up(), {-1, 0, 0});
  ExpectNear(t.Rotation() * glm::vec3(0, 1, 0), {-1, 0, 0});
}

TEST(TransformTest, SlerpClampsItsFactor) {
  // Without clamping, a factor of 3 would run on to 270° and -1 back to -90°.
  glm::quat a = RotationZ(0), b = RotationZ(90);
  ExpectSameRotation(engine::Slerp(a, b, 0.0f), a);
  ExpectSameRotation(engine::Slerp(a, b, 1.0f), b);
  ExpectSameRotation(engine::Slerp(a, b, 0.5f), RotationZ(45));
  ExpectSameRotation(engine::Slerp(a, b, 3.0f), b);
  ExpectSameRotation(engine::Slerp(a, b, -1.0f), a);
}

}  // namespace
