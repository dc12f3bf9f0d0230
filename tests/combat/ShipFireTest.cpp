// Guns: the timer with its carried overshoot, the volley fans, and what each
// projectile gets (place, turn, scale, damage, flags, life, launch).

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "combat/ShipFire.h"
#include "tests/combat/CombatFixture.h"

namespace driftwing::testing {
namespace {

class ShipFireTest : public CombatTest {
 protected:
  ShipFireTest() : point(scene.CreateObject("FirePoint")), gun(point.AddComponent<ShipFire>()) {
    point.GetTransform().SetPosition({0.5f, -1, 0});
    point.GetTransform().SetRotation(engine::RotationZ(30));
    gun.bulletPrefab = BulletTemplate();
  }
  size_t Shots() const { return bullets->ChildCount(); }
  // Runs frames and counts the frames in which the gun fired.
  int VolleyFrames(int frames) {
    int volleys = 0;
    for (int k = 0; k < frames; ++k) {
      const size_t before = Shots();
      Run(1);
      volleys += Shots() > before ? 1 : 0;
    }
    return volleys;
  }

  engine::SceneObject& point;
  ShipFire& gun;
};

TEST_F(ShipFireTest, TheFirstVolleyComesAfterTimeToFireMax) {
  Run(11);
  EXPECT_EQ(Shots(), 0u);
  Run(2);  // 0.2 s is 12 frames; the float sum may leave the last hair to the 13th
  EXPECT_EQ(Shots(), 1u);
  // From then on one every 0.2 s: 50 in ten seconds.
  EXPECT_NEAR(VolleyFrames(600), 50, 1);
}

TEST_F(ShipFireTest, TheOvershootCarriesOver) {
  gun.timeToFire = gun.timeToFireMax = 0.025f;  // one and a half frames
  // Carried over, 40 volleys a second; refilled to the maximum, only 30.
  EXPECT_NEAR(VolleyFrames(600), 400, 1);
}

TEST_F(ShipFireTest, AtMostOneVolleyAFrame) {
  gun.timeToFire = gun.timeToFireMax = 0.004f;
  EXPECT_EQ(VolleyFrames(120), 120);
  EXPECT_EQ(Shots(), 120u);
}

struct FanCase {
  uint32_t count;
  bool backSide;
  std::vector<float> angles;
  friend void PrintTo(const FanCase& c, std::ostream* os) {
    *os << (c.backSide ? "rear gun, " : "gun, ") << c.count;
  }
};

class FanTest : public ShipFireTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(FanTest, AVolleyFollowsItsTableInOrder) {
  gun.bulletsFireCount = GetParam().count;
  gun.isBackSideGunner = GetParam().backSide;
  gun.Fire();
  std::vector<float> angles;
  for (size_t k = 0; k < Shots(); ++k) {
    engine::Transform& shot = bullets->Child(k).GetTransform();
    EXPECT_EQ(shot.Position(), point.GetTransform().Position());
    float a = shot.EulerAngles().z - 30;
    angles.push_back(std::round((a > 180 ? a - 360 : a) * 1000) / 1000);
    // Launched along its own nose at bulletForce / mass.
    const glm::vec2 v = bullets->Child(k).GetComponent<engine::Rigidbody2D>()->Velocity();
    const glm::vec3 up = shot.Up() * (gun.bulletForce / 0.5f);
    EXPECT_NEAR(v.x, up.x, 1e-4);
    EXPECT_NEAR(v.y, up.y, 1e-4);
  }
  EXPECT_EQ(angles, GetParam().angles);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, FanTest,
    ::testing::Values(FanCase{0, false, {}}, FanCase{1, false, {0}}, FanCase{2, false, {6, -6}},
                      FanCase{3, false, {12, 0, -12}}, FanCase{4, false, {}}, FanCase{6, false, {}},
                      FanCase{9, false, {}}, FanCase{1, true, {0}}, FanCase{2, true, {-5, 5}},
                      FanCase{3, true, {8, 0, -8}}, FanCase{4, true, {}},
                      FanCase{6, true, {-10, -6, -2, 2, 6, 10}},
                      FanCase{9, true, {-16, -12, -8, -4, 0, 4, 8, 12, 16}}),
    [](const auto& p) {
      return std::string(p.param.backSide ? "Rear" : "Gun") + std::to_string(p.param.count);
    });

TEST_F(ShipFireTest, EachProjectileGetsTheGunsDamageFlagsAndLifeButKeepsTheTemplatesExpiry) {
  gun.dmg = 45;
  gun.canDmgOnlyPlayer = true;
  gun.canNotDmgPlayer = true;
  gun.bulletLifeTime = 0.7f;
  const Bullet& plain = *gun.InstantiateBullet(0).GetComponent<Bullet>();
  gun.bulletPrefab = BulletTemplate(/*expires=*/true);
  const Bullet& expiring = *gun.InstantiateBullet(0).GetComponent<Bullet>();
  for (const Bullet* b : {&plain, &expiring}) {
    EXPECT_EQ(b->GetDmg(), 45);
    EXPECT_TRUE(b->canDmgOnlyPlayer);
    EXPECT_TRUE(b->canNotDmgPlayer);
    EXPECT_FLOAT_EQ(b->LifeTime, 0.7f);
  }
  EXPECT_FALSE(plain.ShouldBeDeactivatedAfterLifeTime);
  EXPECT_TRUE(expiring.ShouldBeDeactivatedAfterLifeTime);
}

TEST_F(ShipFireTest, ZeroForceLeavesTheProjectileWhereItWasMade) {
  gun.bulletForce = 0;
  engine::SceneObject& shot = gun.InstantiateBullet(0);
  Run(30);
  EXPECT_EQ(shot.GetTransform().Position(), point.GetTransform().Position());
}

TEST_F(ShipFireTest, BulletSizeScalesTheProjectileAndWhatItTouchesButNotItsDamage) {
  gun.bulletForce = 0;
  gun.bulletsFireCount = 1;
  engine::SceneObject& target = MakeShip(point.GetTransform().Position() + glm::vec3(0.4f, 0, 0));
  MovementOf(target).maxSpeed = 0;
  Run(1);
  // 0.06 + 0.26 falls short of 0.4; three times the bolt's radius reaches it.
  gun.InstantiateBullet(0);
  Run(1);
  EXPECT_FLOAT_EQ(ShipOf(target).shield, 100);
  gun.bulletSize = 3;
  engine::SceneObject& big = gun.InstantiateBullet(0);
  EXPECT_EQ(big.GetTransform().LocalScale(), glm::vec3(3));
  EXPECT_EQ(big.GetComponent<Bullet>()->GetDmg(), 20);
  Run(1);
  EXPECT_FLOAT_EQ(ShipOf(target).shield, 80);
}

}  // namespace
}  // namespace driftwing::testing
