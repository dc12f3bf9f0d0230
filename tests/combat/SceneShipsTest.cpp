// The scene's own ships in a real fight: the shield bar that keeps its place
// while the ship turns, the player shooting the first level's pilot down, the
// hull-plus marker, and effects that do not pile up.

#include <gtest/gtest.h>

#include <cmath>

#include "combat/Bars.h"
#include "combat/FightNames.h"
#include "combat/HitFlash.h"
#include "combat/Laser.h"
#include "combat/Ship.h"
#include "combat/ShipFire.h"
#include "controls/PlayerInput.h"
#include "drive/Bot.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "flow/GameController.h"
#include "levels/LevelsData.h"
#include "scene/FightScene.h"
#include "scene/PlayerShip.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing {
namespace {

engine::SceneObject& Player(engine::Scene& scene) {
  return scene.FindFirst<PlayerInput>()->Object();
}

class FightTest : public ::testing::Test {
 protected:
  // The fight at the level shown as `level`.
  void Build(int level) {
    scene.Random().Seed(3);
    BuildFightScene(scene, level);
    scene.Load();
  }
  void Run(int frames) {
    for (int k = 0; k < frames; ++k) scene.RunFrame();
  }
  void Steer(int mouseButton) {
    engine::Input input;
    input.mouseHeld[mouseButton] = true;
    scene.SetInput(input);
  }
  size_t CountNamed(const engine::SceneObject& parent, const std::string& name) const {
    size_t n = 0;
    for (size_t k = 0; k < parent.ChildCount(); ++k) n += parent.Child(k).Name() == name ? 1 : 0;
    return n;
  }
  size_t CountRoots(const std::string& name) const {
    size_t n = 0;
    for (size_t k = 0; k < scene.RootCount(); ++k) n += scene.Root(k).Name() == name ? 1 : 0;
    return n;
  }

  engine::Scene scene;
};

// A hit shows on the player's hull, not on the view: the model's colour
// flashes and is back to its own within a sixth of a second; a hit of 0 is
// no hit.
TEST_F(FightTest, AHitFlashesThePlayersHullAndTheFlashFadesOut) {
  Build(1);
  Run(1);  // the level laid out
  Ship& ship = *Player(scene).GetComponent<Ship>();
  ASSERT_TRUE(ship.hitFlash);
  const auto near = [](const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 1e-5f;
  };
  const engine::Material& hull = ship.hitFlash->model->GetMaterial();
  const engine::Color own = hull.MainColor();
  ship.TakeDmg(0, false);
  EXPECT_FALSE(ship.hitFlash->IsFlashing());
  for (int round = 0; round < 2; ++round) {  // and again after it has faded
    ship.TakeDmg(10, false);
    EXPECT_TRUE(ship.hitFlash->IsFlashing());
    EXPECT_TRUE(near(hull.MainColor(), ship.hitFlash->flashColor));
    Run(1);
    EXPECT_NE(hull.MainColor(), own);
    EXPECT_FALSE(near(hull.MainColor(), ship.hitFlash->flashColor)) << "easing back";
    Run(HitFlash::kFlashFrames - 1);
    EXPECT_FALSE(ship.hitFlash->IsFlashing());
    EXPECT_EQ(hull.MainColor(), own);
  }
  ship.TakeDmg(10, false);
  Player(scene).SetActive(false);
  EXPECT_EQ(hull.MainColor(), own) << "a hidden ship comes back in its own colour";
}

TEST_F(FightTest, TheShieldBarKeepsItsWorldOrientationAndOffsetWhileTheShipTurns) {
  Build(1);
  engine::SceneObject& player = Player(scene);
  engine::SceneObject& bar = *player.GetComponent<Ship>()->shieldBar;
  Run(1);
  const glm::vec3 offset = bar.GetTransform().Position() - player.GetTransform().Position();
  Steer(0);
  Run(18);  // 17 frames of turning at 315/60 degrees: about 90 degrees
  ASSERT_GT(player.GetTransform().EulerAngles().z, 85);
  EXPECT_NEAR(bar.GetTransform().EulerAngles().z, 0, 1e-3);
  const glm::vec3 now = bar.GetTransform().Position() - player.GetTransform().Position();
  EXPECT_NEAR(now.x, offset.x, 1e-4);
  EXPECT_NEAR(now.y, offset.y, 1e-4);
}

TEST_F(FightTest, ProjectilesPassThroughEachOtherAndMeetEverythingElse) {
  Build(1);
  const engine::Physics2D& physics = scene.Physics();
  EXPECT_FALSE(physics.LayersTouch(kProjectileLayer, kProjectileLayer));
  for (int layer : {0, kCrashLayer, kCrash2DLayer})
    EXPECT_TRUE(physics.LayersTouch(kProjectileLayer, layer)) << layer;
}

// The bot steers the player's ship at the enemy and the guns do the rest; a
// hull that survives every crash lets a ram end it too.
TEST_F(FightTest, ThePlayerDownsTheFirstLevelsPilotAndTheNextLevelIsBuilt) {
  Bot bot;
  scene.SetInputSource(&bot);
  scene.Random().Seed(3);
  BuildFightScene(scene, 1);
  scene.Load();
  engine::SceneObject& enemies = *scene.Find(kEnemiesContainerName);
  Run(1);  // the game starts: its upgrades are reset
  auto* upgrades = Player(scene).GetComponent<ShipUpgrades>();
  ASSERT_TRUE(upgrades);
  upgrades->hull = ShipUpgrades::Hull::HullPlusExtra;
  upgrades->mainWeapon = ShipUpgrades::MainWeapon::Tripled;
  upgrades->RefreshShipData();
  ASSERT_EQ(enemies.ChildCount(), 1u);
  const engine::Ref<Ship> enemy = enemies.Child(0).GetComponent<Ship>();
  int frames = 0;
  while (LevelsData::GetLevel() == 0 && frames < 60 * 60) {
    Run(1);
    ++frames;
  }
  EXPECT_EQ(LevelsData::GetLevel(), 1) << "level 1 not won in " << frames << " frames";
  Run(1);
  EXPECT_FALSE(enemy) << "the won level's enemies are gone";
  EXPECT_EQ(enemies.ChildCount(), 2u) << "level 2 holds two";
  // The pilot's blast went with the fight, into the menu that follows.
  EXPECT_EQ(CountRoots("Explosion"), 0u);
  EXPECT_EQ(CountNamed(*scene.Find(kBulletsContainerName), "Explosion"), 0u);
}

// What the upgrades of the scene's ships reach: every reference set, guns
// in their arrangements, the laser's beam, twelve engines; the starter
// weapons on the player's ship only.
TEST_F(FightTest, EveryShipCarriesTheEquipmentItsUpgradesSwitch) {
  Build(1);
  Run(1);
  const auto& enemy = *scene.Find("EnemiesContainer")->Child(0).GetComponent<ShipUpgrades>();
  const auto& player = *Player(scene).GetComponent<ShipUpgrades>();
  for (const ShipUpgrades* up : {&player, &enemy}) {
    SCOPED_TRACE(up->Object().Name());
    size_t k = 1;
    for (const auto* point :
         {&up->mainWeaponFirePoint1, &up->mainWeaponFirePoint2, &up->mainWeaponFirePoint3}) {
      ASSERT_TRUE(*point);
      EXPECT_EQ((*point)->GetComponentsInChildren<ShipFire>(true).size(), k++);
    }
    ASSERT_TRUE(up->rocketWeaponFirePoint1);
    EXPECT_TRUE(up->rocketWeaponFirePoint1->GetComponent<ShipFire>());
    ASSERT_TRUE(up->laserWeaponFirePoint1);
    EXPECT_TRUE(up->laserWeaponFirePoint1->Object().GetComponent<engine::LineRenderer>());
    EXPECT_EQ(up->Engines.size(), 12u);
    for (const auto& engine : up->Engines) EXPECT_TRUE(engine);
  }
  for (const auto* point : {&player.starterMiniRocketFirePoint, &player.starterBomberFirePoint,
                            &player.starterBackSideGunnerFirePoint}) {
    ASSERT_TRUE(*point);
    EXPECT_TRUE((*point)->GetComponent<ShipFire>());
  }
  EXPECT_TRUE(player.starterBackSideGunnerFirePoint->GetComponent<ShipFire>()->isBackSideGunner);
  EXPECT_FALSE(enemy.starterMiniRocketFirePoint || enemy.starterBomberFirePoint ||
               enemy.starterBackSideGunnerFirePoint);
}

TEST_F(FightTest, TheHullPlusMarkerShowsWhileTheHullWillSurviveACrash) {
  Build(1);
  Ship& ship = *Player(scene).GetComponent<Ship>();
  Run(1);
  ASSERT_TRUE(ship.hullPlus);
  EXPECT_FALSE(ship.hullPlus->ActiveSelf()) << "the basic hull survives no crash";
  auto& upgrades = *Player(scene).GetComponent<ShipUpgrades>();
  upgrades.hull = ShipUpgrades::Hull::HullPlus;
  upgrades.RefreshShipData();
  Run(1);
  ASSERT_TRUE(ship.hullPlus);
  EXPECT_TRUE(ship.hullPlus->ActiveSelf());
  ship.isHullPlus = false;
  Run(1);
  EXPECT_FALSE(ship.hullPlus->ActiveSelf());
}

TEST_F(FightTest, AMinuteOfFightingLeavesNoEffectsBehind) {
  Build(28);  // nine ships
  Steer(1);   // circle to the right, through the enemies' fire
  for (int k = 0; k < 3600; ++k) {
    // Past a death or a win, straight back into the fight, as the results
    // screen's continue would.
    if (!GameController::i->isGameStarted) GameController::i->ShowGamePlay();
    Run(1);
  }
  engine::SceneObject& bullets = *scene.Find(kBulletsContainerName);
  EXPECT_LT(CountNamed(bullets, "HitEffect"), 10u);
  // Ships die all the time here (rams, crossfire); an explosion lasts 0.9 s.
  EXPECT_LT(CountRoots("Explosion"), 11u);
  EXPECT_LT(scene.ObjectCount(), 600u);
}

}  // namespace
}  // namespace driftwing
