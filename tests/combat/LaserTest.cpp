// The laser: its period and beam time, a shot lost on a miss, the beam kept
// at its last ends, damage per frame to whatever it strikes first that can
// take it, and projectiles that the ray passes through.

#include <gtest/gtest.h>

#include <vector>

#include "combat/Laser.h"
#include "engine/LineRenderer.h"
#include "tests/combat/CombatFixture.h"

namespace driftwing::testing {
namespace {

class LaserTest : public CombatTest {
 protected:
  // The laser at the origin, aimed up; it starts with the next frame.
  LaserTest() : point(scene.CreateObject("LaserWeaponFirePoint1")) {
    beam = &point.AddComponent<engine::LineRenderer>();
    laser = &point.AddComponent<Laser>();
  }
  // For each of `frames` frames, whether the laser struck `target`.
  std::vector<bool> Strikes(const Target& target, int frames) {
    std::vector<bool> struck;
    for (int k = 0; k < frames; ++k) {
      const int before = target.taken;
      Run(1);
      struck.push_back(target.taken > before);
    }
    return struck;
  }
  // Runs until the laser's timer is refilled (the frame of its shot).
  int RunToShot() {
    for (int k = 1; k <= 600; ++k) {
      const float before = laser->timeToFire;
      Run(1);
      if (laser->timeToFire > before) return k;
    }
    return -1;
  }
  void ExpectBeam(glm::vec2 from, glm::vec2 to) const {
    EXPECT_TRUE(beam->IsEnabled());
    EXPECT_NEAR(beam->WorldPoint(0).x, from.x, 1e-4f);
    EXPECT_NEAR(beam->WorldPoint(0).y, from.y, 1e-4f);
    EXPECT_NEAR(beam->WorldPoint(1).x, to.x, 1e-3f);
    EXPECT_NEAR(beam->WorldPoint(1).y, to.y, 1e-3f);
  }

  engine::SceneObject& point;
  engine::LineRenderer* beam = nullptr;
  Laser* laser = nullptr;
};

TEST_F(LaserTest, StrikesFirstAfterItsPeriodThenEveryFrameWhileTheBeamIsOn) {
  Target& target = MakeTarget({0, 2, 0}, 0.3f);
  Run(1);
  EXPECT_FALSE(beam->IsEnabled()) << "hidden until the first strike";
  EXPECT_TRUE(beam->UseWorldSpace());
  std::vector<int> strikeFrames;  // counted from the laser's first frame
  for (int frame = 2; frame <= 400; ++frame) {
    const bool onBefore = beam->IsEnabled();
    const int before = target.taken;
    Run(1);
    const bool struck = target.taken > before;
    // A frame strikes when the beam was on as it began (the frame it goes
    // off included) or came on in it.
    EXPECT_EQ(struck, onBefore || beam->IsEnabled()) << "frame " << frame;
    if (struck) strikeFrames.push_back(frame);
  }
  ASSERT_FALSE(strikeFrames.empty());
  // 1.5 s is 90 frames; the float sum may leave the last hair to the 91st.
  EXPECT_NEAR(strikeFrames.front(), 90, 1);
  // The shot and every frame of the 0.5 s beam: 31 strikes a period.
  size_t run = 1;
  while (run < strikeFrames.size() && strikeFrames[run] == strikeFrames[run - 1] + 1) ++run;
  EXPECT_NEAR(static_cast<int>(run), 31, 1);
  ASSERT_LT(run, strikeFrames.size());
  EXPECT_NEAR(strikeFrames[run] - strikeFrames.front(), 90, 1) << "the next period";
  EXPECT_EQ(target.taken, static_cast<int>(strikeFrames.size())) << "dmg 1 a frame";
}

TEST_F(LaserTest, TheBeamRunsFromTheFirePointToWhereItStrikesAndGoesOff) {
  point.GetTransform().SetPosition({1, -1, 0});
  point.GetTransform().SetRotation(engine::RotationZ(-90));  // aimed along +x
  laser->dmg = 4;
  Target& target = MakeTarget({3, -1, 0}, 0.5f);
  RunToShot();
  ExpectBeam({1, -1}, {2.5f, -1});
  EXPECT_EQ(target.taken, 4);
  Run(31);
  EXPECT_FALSE(beam->IsEnabled());
  EXPECT_NEAR(target.taken, 4 * 32, 4);
}

TEST_F(LaserTest, AMissShowsNoBeamAndLosesThePeriod) {
  Target& target = MakeTarget({3, 2, 0}, 0.3f);  // off the line
  RunToShot();
  EXPECT_FALSE(beam->IsEnabled());
  target.GetTransform().SetPosition({0, 2, 0});  // into the line a frame later
  EXPECT_EQ(std::vector<bool>(85, false), Strikes(target, 85));
  EXPECT_FALSE(beam->IsEnabled());
  RunToShot();
  EXPECT_EQ(target.taken, 1) << "struck at the next period";
}

TEST_F(LaserTest, ABeamThatLosesItsTargetStaysAtItsLastEndsAndStrikesNothing) {
  Target& target = MakeTarget({0, 2, 0}, 0.3f);
  RunToShot();
  Run(5);
  ASSERT_EQ(target.taken, 6);
  target.GetTransform().SetPosition({4, 2, 0});
  point.GetTransform().SetPosition({0.5f, 0, 0});  // the fire point moves on too
  Run(10);
  EXPECT_EQ(target.taken, 6);
  ExpectBeam({0, 0}, {0, 1.7f});
  Run(20);
  EXPECT_FALSE(beam->IsEnabled()) << "off when its time is up";
}

TEST_F(LaserTest, WhatItStrikesFirstIsDrawnToAndOnlyWhatCanTakeDamageTakesIt) {
  MakeObstacle(kCrashLayer, {0, 1.5f, 0});  // radius 0.3, no AliveBehaviour
  Target& behind = MakeTarget({0, 4, 0}, 0.3f);
  RunToShot();
  ExpectBeam({0, 0}, {0, 1.2f});
  Run(40);
  EXPECT_EQ(behind.taken, 0);
}

TEST_F(LaserTest, TheRayPassesThroughProjectiles) {
  MakeBullet({0, 1, 0});
  Target& target = MakeTarget({0, 2, 0}, 0.3f);
  RunToShot();
  ExpectBeam({0, 0}, {0, 1.7f});
  EXPECT_EQ(target.taken, 1);
}

}  // namespace
}  // namespace driftwing::testing
