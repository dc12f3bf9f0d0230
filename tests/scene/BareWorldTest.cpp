// The benchmarks' bare Box2D copy of a fight: it holds every body of the
// game's physics, free or in Box2D's world, and after a step side by side
// with the game's frame the same pairs touch in both.

#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bench/BareWorld.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "scene/FightScene.h"
#include "upgrades/Loadout.h"

namespace {

constexpr int kWarmUpFrames = 240;  // the fire has filled the arena
constexpr int kComparedFrames = 3;

// Level 100 against `--ship Gunner --upgrade all=max --immortal`, circling.
void BuildHeaviestFight(engine::Scene& scene, bool freeBodies) {
  scene.Random().Seed(11);
  scene.Physics().SetFreeBodies(freeBodies);
  driftwing::Loadout loadout;
  ASSERT_EQ(driftwing::ParseLoadout(std::string("Gunner"), {"all=max"}, loadout), "");
  loadout.immortal = true;
  driftwing::BuildFightScene(scene, 100, loadout);
  scene.Load();
  engine::Input circle;
  circle.mouseHeld[1] = true;
  scene.SetInput(circle);
  for (int k = 0; k < kWarmUpFrames; ++k) scene.RunFrame();
}

// The game's own physics, projectiles and ships flying free: the copy
// touches exactly the pairs that the game's next step finds.
TEST(BareWorldTest, TheCopyHoldsTheGamesBodiesAndTouchesAsItsFramesDo) {
  engine::Scene scene;
  BuildHeaviestFight(scene, true);
  driftwing::bench::BareWorld bare;
  for (int k = 0; k < kComparedFrames; ++k) {
    SCOPED_TRACE(k);
    bare.CopyFrom(scene.Physics());
    const size_t bodies = driftwing::bench::BareWorld::BodyCountOf(scene.Physics());
    EXPECT_GT(bodies, 200u) << "the heaviest fight's ships, base and projectiles";
    EXPECT_EQ(bare.BodyCount(), bodies);
    bare.Step(engine::kFrameSeconds);
    scene.RunFrame();
    const size_t touching = driftwing::bench::BareWorld::TouchingCountOf(scene.Physics());
    EXPECT_GT(touching, 0u);
    EXPECT_EQ(bare.TouchingCount(), touching);
    EXPECT_EQ(bare.BeganCount(), touching) << "in a fresh copy every touching pair is new";
  }
}

// Mended: the copy's contacts read the colliders the game had freed since.
TEST(BareWorldTest, ACopyOutlivesTheProjectilesTheGameFrees) {
  engine::Scene scene;
  BuildHeaviestFight(scene, true);
  driftwing::bench::BareWorld bare;
  bare.CopyFrom(scene.Physics());
  // Past the bullets container's sweep (every 5 s), which frees the
  // projectiles that hits and life times switched off.
  for (int k = 0; k < 330; ++k) scene.RunFrame();
  size_t began = 0;
  for (int k = 0; k < 30; ++k) {
    bare.Step(engine::kFrameSeconds);
    began += bare.BeganCount();
  }
  EXPECT_GT(began, 0u);
}

// Every body in Box2D's world: the copy holds them all as well.
TEST(BareWorldTest, TheCopyOfAWorldWithoutFreeBodiesHoldsTheSameBodies) {
  engine::Scene scene;
  BuildHeaviestFight(scene, false);
  driftwing::bench::BareWorld bare;
  bare.CopyFrom(scene.Physics());
  EXPECT_GT(scene.Physics().World().GetBodyCount(), 200);
  EXPECT_EQ(bare.BodyCount(), driftwing::bench::BareWorld::BodyCountOf(scene.Physics()));
}

}  // namespace
