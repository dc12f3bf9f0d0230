// Projectiles: life time by the template's flag, bursting on the crash layer
// 10, and hit effects that go away by themselves.

#include <gtest/gtest.h>

#include <ostream>

#include "combat/Bullet.h"
#include "combat/ShipFire.h"
#include "tests/combat/CombatFixture.h"

namespace driftwing::testing {
namespace {

// Fires single motionless shots from a disabled gun and watches whether they stay active, with
// `hits` counting the burst effects created. The fixture builds the gun, `Shoot` gives it a
// template and fires, and the tests then step frames, place an obstacle or call `Explode`
// directly. A spent shot is checked through `ActiveSelf`, since it is deactivated and can still be
// queried.
class BulletTest : public CombatTest {
 protected:
  BulletTest() : point(scene.CreateObject("FirePoint")), gun(point.AddComponent<ShipFire>()) {
    // Without force a shot stays at the origin, where the burst test puts its obstacle.
    gun.bulletForce = 0;
    gun.bulletLifeTime = 0.2f;
    gun.SetEnabled(false);  // shots only when the test asks
    Run(1);
  }
  // The template is replaced before each shot, so one gun can fire both lasting and expiring
  // projectiles.
  engine::SceneObject& Shoot(bool expires) {
    gun.bulletPrefab = BulletTemplate(expires);
    return gun.InstantiateBullet(0);
  }

  // Must stay declared before `gun`, whose initializer adds a component to it.
  engine::SceneObject& point;
  ShipFire& gun;
};

TEST_F(BulletTest, ExpiresOnlyWhenItsTemplateSaysSo) {
  engine::SceneObject& lasting = Shoot(false);
  engine::SceneObject& expiring = Shoot(true);
  Run(12);  // 0.2 s; the timer is not yet below 0
  EXPECT_TRUE(expiring.ActiveSelf());
  Run(1);
  EXPECT_FALSE(expiring.ActiveSelf());
  Run(600);
  EXPECT_TRUE(lasting.ActiveSelf());
  EXPECT_EQ(hits, 0) << "running out is no burst";
}

TEST_F(BulletTest, ANegativeLifeEndsItEvenWithoutTheFlag) {
  engine::SceneObject& shot = Shoot(false);
  // Overwrites the life time set for the shot, so the next frame already finds it below 0.
  shot.GetComponent<Bullet>()->LifeTime = -1;
  Run(1);
  EXPECT_FALSE(shot.ActiveSelf());
}

struct LayerCase {
  int layer;
  bool bursts;
  friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << "layer " << c.layer; }
};

class BurstTest : public BulletTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(BurstTest, BurstsOnTheCrashLayerTenOnly) {
  // Flags that would protect a ship do not protect a crash object.
  gun.canDmgOnlyPlayer = true;
  gun.canNotDmgPlayer = true;
  engine::SceneObject& shot = Shoot(false);
  // The centres are 0.1 apart and the radii add up to 0.36 (0.06 + 0.3), so the two overlap from
  // the start and only the layer decides.
  MakeObstacle(GetParam().layer, {0.1f, 0, 0});
  Run(1);
  EXPECT_EQ(shot.ActiveSelf(), !GetParam().bursts);
  EXPECT_EQ(hits, GetParam().bursts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Layers, BurstTest,
                         ::testing::Values(LayerCase{10, true}, LayerCase{11, false},
                                           LayerCase{0, false}),
                         [](const auto& p) { return "Layer" + std::to_string(p.param.layer); });

TEST_F(BulletTest, TheHitEffectAppearsUnderTheContainerWhereItBurstAndThenRemovesItself) {
  engine::SceneObject& shot = Shoot(false);
  shot.GetTransform().SetPosition({1, 2, 0});
  shot.GetComponent<Bullet>()->Explode();
  ASSERT_EQ(hits, 1);
  engine::SceneObject& effect = bullets->Child(bullets->ChildCount() - 1);
  EXPECT_EQ(effect.Name(), "HitEffect");
  EXPECT_EQ(effect.GetTransform().Position(), glm::vec3(1, 2, 0));
  EXPECT_FALSE(shot.ActiveSelf());
  // A `Ref` tests false once its object is gone, whereas `effect` must not be used after that.
  const engine::Ref<engine::SceneObject> spark = effect;
  Run(30);  // its burst lasts 0.3 s
  EXPECT_FALSE(spark);
}

TEST_F(BulletTest, TheHitEffectFindsTheContainerFromAnywhereAndTheTopLevelWithoutOne) {
  engine::SceneObject& loose = scene.Instantiate(BulletTemplate());  // made outside the container
  loose.GetComponent<Bullet>()->Explode();
  EXPECT_EQ(bullets->Child(bullets->ChildCount() - 1).Name(), "HitEffect");

  // The frame runs before the roots are counted, so the container's removal can't upset the sum:
  // the orphan takes index `roots`, its effect `roots + 1`.
  bullets->Destroy();
  Run(1);
  const size_t roots = scene.RootCount();
  engine::SceneObject& orphan = scene.Instantiate(BulletTemplate());
  orphan.GetComponent<Bullet>()->Explode();
  ASSERT_EQ(scene.RootCount(), roots + 2);
  EXPECT_EQ(scene.Root(roots + 1).Name(), "HitEffect");
  EXPECT_EQ(hits, 2);
}

}  // namespace
}  // namespace driftwing::testing
