// Enemy bases: the shield shown as a number, hits and the explosion, and the
// gun that turns to the player and fires only while it points down.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "controls/PlayerInput.h"
#include "engine/WorldText.h"
#include "levels/Base.h"
#include "levels/BaseFire.h"
#include "tests/combat/CombatFixture.h"

namespace driftwing::testing {
namespace {

// Runs a base or its gun through whole frames of the combat fixture's scene and reads the outcome
// from the shield, the label's text, the fixture's counters and the children of the bullets
// container. Damage reaches a base in two ways: Hit lays a real projectile on it and lets a frame
// find the contact, while other tests call TakeDmg directly and need no frame. The gun tests build
// a gun without a base and count frames of 1/60 s against its firing interval.
class BaseTest : public CombatTest {
 protected:
  BaseTest() {
    engine::SceneObject& object = scene.CreateObject("Base");
    object.SetLayer(kCrash2DLayer);
    object.GetTransform().SetPosition({0, 2, 0});
    object.AddComponent<engine::Collider2D>(engine::CircleShape{0.45f});
    text = &object.CreateChild("ShieldText").AddComponent<engine::WorldText>();
    base = &object.AddComponent<Base>();
    base->explosion = CountedEffect("Explosion", explosions);
    // The first test reads the label straight after this frame, with none of its own before it.
    Run(1);
  }
  // A still projectile of `dmg` laid on the base, for one frame.
  Bullet& Hit(int dmg, bool canDmgOnlyPlayer = false) {
    // The base's circle has a radius of 0.45, so a projectile 0.1 from its centre overlaps it from
    // the start and needs no speed to hit.
    Bullet& bullet = MakeBullet({0.1f, 2, 0});
    bullet.dmg = dmg;
    bullet.canDmgOnlyPlayer = canDmgOnlyPlayer;
    Run(1);
    return bullet;
  }

  Base* base = nullptr;
  engine::WorldText* text = nullptr;
};

TEST_F(BaseTest, FiveHitsOfAHundredOnFiveHundredExplodeItOnTheFifth) {
  EXPECT_EQ(text->Text(), "500");
  for (const char* shown : {"400", "300", "200", "100"}) {
    Hit(100);
    EXPECT_EQ(text->Text(), shown);
    EXPECT_FALSE(base->IsDead());
  }
  EXPECT_EQ(hits, 4) << "each projectile bursts on the base";
  // The shield stands at 100 here. A hit as large as what is left explodes the base instead of
  // being subtracted, which is why the label stays at 100.
  Hit(100);
  EXPECT_TRUE(base->IsDead());
  EXPECT_EQ(explosions, 1);
  EXPECT_EQ(text->Text(), "100") << "a base never shows a shield of 0";
  EXPECT_TRUE(base->Object().ActiveSelf()) << "the level's rebuild removes it";
}

TEST_F(BaseTest, AnImmortalBaseShowsEveryHitButNeverExplodes) {
  base->immortal = true;
  // Four hits bring 500 down to 100. From then on each hit is as large as the shield, so nothing
  // more is taken off and the label repeats 100.
  for (const char* shown : {"400", "300", "200", "100", "100", "100"}) {
    Hit(100);
    EXPECT_EQ(text->Text(), shown);
  }
  EXPECT_EQ(hits, 6);
  EXPECT_FALSE(base->IsDead());
  EXPECT_EQ(explosions, 0);
}

// In the bullets container, which the end of the fight empties.
TEST_F(BaseTest, TheExplosionIsLeftWithTheFightsShotsWhereTheBaseStands) {
  base->TakeDmg(500, false);
  ASSERT_EQ(explosions, 1);
  // The count is unsigned, so in an empty container the index below would wrap round to a huge
  // number.
  ASSERT_GT(bullets->ChildCount(), 0u);
  engine::SceneObject& last = bullets->Child(bullets->ChildCount() - 1);
  EXPECT_EQ(last.Name(), "Explosion");
  EXPECT_EQ(last.GetTransform().Position(), glm::vec3(0, 2, 0));
}

// For a case that ends dead, shieldAfter equals shield, as the fatal hit is not taken off.
struct DmgCase {
  const char* name;
  float shield;
  int dmg;
  float shieldAfter;
  bool dead;
  friend void PrintTo(const DmgCase& c, std::ostream* os) { *os << c.name; }
};

// BaseTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BaseDmgTest : public BaseTest, public ::testing::WithParamInterface<DmgCase> {};

TEST_P(BaseDmgTest, SmallerHitsTakeFromTheShieldLargerOnesExplode) {
  const DmgCase& c = GetParam();
  base->shield = c.shield;
  base->TakeDmg(c.dmg, true);
  EXPECT_FLOAT_EQ(base->shield, c.shieldAfter);
  EXPECT_EQ(base->IsDead(), c.dead);
  EXPECT_EQ(explosions, c.dead ? 1 : 0);
}

// The two cases at 0.5 pin the comparison to the fractional shield: cut to a whole number it would
// be 0, and a hit of 0 would then count as large enough to explode the base.
INSTANTIATE_TEST_SUITE_P(Hits, BaseDmgTest,
                         ::testing::Values(DmgCase{"Smaller", 500, 100, 400, false},
                                           DmgCase{"AsLargeAsTheShield", 500, 500, 500, true},
                                           DmgCase{"Larger", 300, 1600, 300, true},
                                           DmgCase{"ZeroChangesNothing", 500, 0, 500, false},
                                           DmgCase{"ZeroOnAFractionChangesNothing", 0.5f, 0, 0.5f,
                                                   false},
                                           DmgCase{"OneOnAFractionExplodes", 0.5f, 1, 0.5f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BaseTest, ABulletThatMayHurtOnlyThePlayerFliesOnThrough) {
  Bullet& bullet = Hit(100, true);
  EXPECT_FLOAT_EQ(base->shield, 500);
  EXPECT_TRUE(bullet.Object().ActiveSelf());
  EXPECT_EQ(hits, 0);
}

TEST_F(BaseTest, OtherContactsDoNothing) {
  // The objects of earlier rounds stay in the scene, so by the third round all three lie on the
  // base at once. None carries a Bullet.
  for (int layer : {0, kCrashLayer, kCrash2DLayer}) {
    engine::SceneObject& other = scene.CreateObject("Moving");
    other.SetLayer(layer);
    other.GetTransform().SetPosition({0, 2, 0});
    other.AddComponent<engine::Rigidbody2D>(1.0f);
    other.AddComponent<engine::Collider2D>(engine::CircleShape{0.2f});
    Run(1);
  }
  EXPECT_FLOAT_EQ(base->shield, 500);
  EXPECT_FALSE(base->IsDead());
}

// The gun, alone (no player to aim at) or aiming at a still target.
class BaseFireTest : public CombatTest {
 protected:
  BaseFire& MakeGun(float degrees) {
    engine::SceneObject& object = scene.CreateObject("Gun");
    object.GetTransform().SetPosition({0, 2, 0});
    object.GetTransform().SetRotation(engine::RotationZ(degrees));
    auto& gun = object.AddComponent<BaseFire>();
    // Scale, colour and damage differ on purpose from what a fired shot must have, so a value the
    // gun fails to overwrite shows up in the test of the projectile.
    gun.bulletPrefab = engine::Template("BaseBullet", [](engine::SceneObject& root) {
      root.SetLayer(kProjectileLayer);
      root.GetTransform().SetLocalScale({2, 3, 1});
      root.AddComponent<engine::Rigidbody2D>(0.5f);
      root.AddComponent<engine::Collider2D>(engine::CircleShape{0.06f});
      root.AddComponent<engine::SpriteRenderer>(nullptr, glm::vec2(0.1f),
                                                engine::Color{0, 1, 0, 1});
      root.AddComponent<Bullet>().dmg = 7;
    });
    return gun;
  }
};

TEST_F(BaseFireTest, ADueShotFiresOnlyWhileTheMuzzlePointsBelowTheHorizontal) {
  struct Case {
    float degrees;
    bool fires;
  };
  // The height of the muzzle's direction is the cosine of the angle: 0 at 90 and 270, which does
  // not fire, and about -0.017 at 91, which does.
  for (const Case& c : {Case{0, false}, Case{90, false}, Case{91, true}, Case{180, true},
                        Case{269, true}, Case{270, false}, Case{300, false}}) {
    SCOPED_TRACE(c.degrees);
    MakeGun(c.degrees);
    // Shots of earlier cases may still be in the container, so each case counts from here.
    const size_t before = bullets->ChildCount();
    // With a shot due every 30 frames, the checks fall after frames 29, 31 and 61: before the
    // first, just after it, and just after the second.
    Run(29);
    EXPECT_EQ(bullets->ChildCount(), before) << "the first shot falls due after 0.5 s";
    Run(2);
    EXPECT_EQ(bullets->ChildCount(), before + (c.fires ? 1u : 0u));
    Run(30);
    EXPECT_EQ(bullets->ChildCount(), before + (c.fires ? 2u : 0u));
    // A gun left in place would go on firing into the next case's count.
    scene.Find("Gun")->Destroy();
    Run(1);
  }
}

TEST_F(BaseFireTest, TheProjectileIsSmallRedAndCarriesTheGunsDamage) {
  BaseFire& gun = MakeGun(180);
  gun.dmg = 250;
  gun.bulletForce = 3;
  Run(31);
  ASSERT_EQ(bullets->ChildCount(), 1u);
  engine::SceneObject& shot = bullets->Child(0);
  EXPECT_EQ(shot.GetTransform().LocalScale(), glm::vec3(0.4f, 0.4f, 1));
  EXPECT_EQ(shot.GetComponent<engine::SpriteRenderer>()->GetColor(), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(shot.GetComponent<Bullet>()->dmg, 250);
  // Straight down at force / mass.
  const glm::vec2 v = shot.GetComponent<engine::Rigidbody2D>()->Velocity();
  EXPECT_NEAR(v.x, 0, 1e-4);
  // A force of 3 on the prefab's mass of 0.5 gives a speed of 6.
  EXPECT_NEAR(v.y, -6, 1e-4);
}

TEST_F(BaseFireTest, TheGunTurnsTowardsThePlayer) {
  engine::SceneObject& target = MakeShip({1.5f, -1, 0});
  // Held still, the ship keeps the direction worked out below valid for the whole run.
  MovementOf(target).maxSpeed = 0;
  target.AddComponent<PlayerInput>();
  BaseFire& gun = MakeGun(0);
  Run(1);
  // A fraction 2 dt of the way each frame: one frame turns the muzzle by 2/60
  // of the angle between it and the player.
  const glm::vec3 toTarget = glm::normalize(glm::vec3(1.5f, -3, 0));
  // About 153 degrees, from straight up to the target, so the first frame turns the gun by about
  // 5.
  const float angle = std::acos(glm::dot(glm::vec3(0, 1, 0), toTarget));
  const glm::vec3 up = gun.GetTransform().Up();
  // Rounding can leave up.y slightly above 1, where acos gives NaN.
  EXPECT_NEAR(std::acos(glm::clamp(up.y, -1.0f, 1.0f)), angle / 30, 1e-3);
  // Each frame leaves 29/30 of the angle, so after 240 more about 0.04 degrees remain. The muzzle
  // drops below the horizontal after some 26 frames, before the first shot is due at 30.
  Run(60 * 4);
  EXPECT_NEAR(glm::dot(gun.GetTransform().Up(), toTarget), 1, 1e-4);
  EXPECT_GT(bullets->ChildCount(), 5u) << "aimed down at the player, it fires";
}

}  // namespace
}  // namespace driftwing::testing
