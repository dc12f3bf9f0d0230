// The enemy pilot: its level's colours and fire rule, the chase and pause
// cycle and what it steers at, the respawn on base levels, and whose bullets
// hurt whom.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/WorldText.h"
#include "levels/Base.h"
#include "tests/levels/LevelsFixture.h"

namespace driftwing::testing {
namespace {

using Level = EnemyAI::Level;
using State = ShipMovement::InputState;

// Steering runs: how many frames in a row the steering changed (a chase
// while the player switches sides every frame) or stayed (a pause).
struct Runs {
  std::vector<int> changing;
  std::vector<int> steady;
};

class EnemyAITest : public LevelsTest {
 protected:
  // Runs `frames` frames with the player switching sides of `pilots` every
  // frame (left on odd frames, right on even ones) and records each one's
  // steering after every frame.
  std::vector<std::vector<State>> Record(const std::vector<engine::SceneObject*>& pilots,
                                         int frames) {
    std::vector<std::vector<State>> steering(pilots.size());
    for (int f = 1; f <= frames; ++f) {
      PutPlayer({f % 2 == 1 ? -2.0f : 2.0f, -4, 0});
      Run(1);
      for (size_t k = 0; k < pilots.size(); ++k)
        steering[k].push_back(MovementOf(*pilots[k]).GetInput());
    }
    return steering;
  }

  static Runs Split(const std::vector<State>& steering) {
    Runs runs;
    bool changing = true;
    int length = 0;
    for (size_t f = 1; f < steering.size(); ++f) {
      const bool changed = steering[f] != steering[f - 1];
      if (changed != changing) {
        (changing ? runs.changing : runs.steady).push_back(length);
        changing = changed;
        length = 0;
      }
      ++length;
    }
    return runs;
  }
};

struct LevelCase {
  Level level;
  const char* color;
  bool canDmgOnlyPlayer;
  float chase, pause;  // seconds, after the first chase and pause
  friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << static_cast<int>(c.level); }
};

class LevelTableTest : public EnemyAITest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTableTest, ColoursFireRuleAndTheCycle) {
  const LevelCase& c = GetParam();
  engine::SceneObject& ship = MakePilot({0.5f, 0, 0});
  EnemyAI& pilot = PilotOf(ship);
  pilot.SetLevel(c.level);
  const engine::Color color = GameController::HexRGBAToColor(c.color);
  EXPECT_EQ(ship.GetComponent<engine::SpriteRenderer>()->GetColor(), color);
  EXPECT_EQ(pilot.shipMeshRenderer3d->GetMaterial().MainColor(), color);
  for (const auto& effect : pilot.EnginesToColor)
    EXPECT_EQ(effect->GetComponent<engine::ParticleEffect>()->startColor, color);
  EXPECT_EQ(GunOf(ship).canDmgOnlyPlayer, c.canDmgOnlyPlayer);

  pilot.level = c.level;  // the pilot sets it again before its first frame
  std::vector<int> chases, pauses;
  if (c.level < Level::Gold) {
    // The player switches sides every frame: a chase follows, a pause holds.
    const Runs runs = Split(Record({&ship}, 60 * 40)[0]);
    chases = runs.changing;
    pauses = runs.steady;
    for (int& n : chases) n += 1;  // the frame that ends a chase holds its side
    for (int& n : pauses) n -= 1;
  } else {
    // The player stays on the right: a chase steers right, a pause left, at
    // the pilot's own point.
    PutPlayer({2, -4, 0});
    State last = State::None;
    for (int f = 0; f < 60 * 40; ++f) {
      Run(1);
      const State now = MovementOf(ship).GetInput();
      std::vector<int>& runs = now == State::Right ? chases : pauses;
      if (now != last) runs.push_back(0);
      ++runs.back();
      last = now;
    }
  }
  // The first chase and pause are of random length; the last may be cut.
  ASSERT_GE(chases.size(), 4u);
  ASSERT_GE(pauses.size(), 4u);
  for (size_t k = 1; k + 1 < chases.size(); ++k)
    EXPECT_NEAR(chases[k], c.chase * 60, 2) << "chase " << k;
  for (size_t k = 1; k + 1 < pauses.size(); ++k)
    EXPECT_NEAR(pauses[k], c.pause * 60, 2) << "pause " << k;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTableTest,
                         ::testing::Values(LevelCase{Level::Bronze, "FFCE00FF", false, 2, 5},
                                           LevelCase{Level::Silver, "E07700FF", false, 3, 4},
                                           LevelCase{Level::Gold, "E03700FF", false, 4, 3},
                                           LevelCase{Level::Diamond, "C900E0FF", true, 5, 2},
                                           LevelCase{Level::Champion, "310091FF", true, 6, 1}));

TEST_F(EnemyAITest, ABronzePilotsFirstChaseLastsAtMostPointEightSeconds) {
  std::vector<engine::SceneObject*> pilots;
  for (int k = 0; k < 8; ++k) pilots.push_back(&MakePilot({0, -2.0f + 0.6f * k, 0}));
  const auto steering = Record(pilots, 60 * 3);
  for (const auto& one : steering) {
    const Runs runs = Split(one);
    ASSERT_FALSE(runs.changing.empty());
    EXPECT_LE(runs.changing[0], 48);
  }
}

// Every point a pause may steer at, (0, 0), (0, 1) and (0, -1), lies on the
// left of a pilot at x = 0.5 facing up and on the right of one at x = -0.5.
// With the player always on the other side, a chase steers away from that
// point and a pause shows whether the pilot steers at it.
TEST_F(EnemyAITest, APauseKeepsTheLastSteeringBelowGoldAndSteersAtTheOwnPointFromGold) {
  struct Side {
    float pilotX, playerX;
    State chase, own;
  };
  for (const Side& side :
       {Side{0.5f, 2, State::Right, State::Left}, Side{-0.5f, -2, State::Left, State::Right}}) {
    SCOPED_TRACE(side.pilotX);
    engine::SceneObject& silver = MakePilot({side.pilotX, 0, 0});
    engine::SceneObject& gold = MakePilot({side.pilotX, 1, 0});
    PilotOf(silver).level = Level::Silver;
    PilotOf(gold).level = Level::Gold;
    PutPlayer({side.playerX, -4, 0});
    int silverOwn = 0, goldOwn = 0, goldChase = 0;
    for (int f = 0; f < 60 * 20; ++f) {
      Run(1);
      silverOwn += MovementOf(silver).GetInput() == side.own ? 1 : 0;
      (MovementOf(gold).GetInput() == side.own ? goldOwn : goldChase) += 1;
    }
    EXPECT_EQ(silverOwn, 0) << "a Silver pause holds the chase's side";
    EXPECT_GT(goldOwn, 60 * 5) << "a Gold pause turns to its own point";
    EXPECT_GT(goldChase, 60 * 5);
    silver.Destroy();
    gold.Destroy();
    Run(1);
  }
}

// The first chase's length is the pilot's draw after its point on creation.
TEST_F(EnemyAITest, TheFrameOnWhichAChaseEndsKeepsTheSteeringOfTheFrameBefore) {
  scene.Random().Seed(21);
  engine::SceneObject& ship = MakePilot();
  PilotOf(ship).level = Level::Silver;
  // The same draws again: the point on creation, then the chase.
  engine::Random mirror;
  mirror.Seed(21);
  mirror.Range(0, 3);
  float chasingTime = mirror.Range(0.0f, 3.0f);
  int lastFrame = 0;
  while (chasingTime > 0) {
    chasingTime -= engine::kFrameSeconds;
    ++lastFrame;
  }
  ASSERT_GT(lastFrame, 2);
  scene.Random().Seed(21);
  scene.Random().Range(0, 3);
  const std::vector<State> steering = Record({&ship}, lastFrame + 1)[0];
  for (int f = 1; f < lastFrame; ++f)
    EXPECT_EQ(steering[f - 1], f % 2 == 1 ? State::Left : State::Right) << "frame " << f;
  EXPECT_EQ(steering[lastFrame - 1], steering[lastFrame - 2]);
}

TEST_F(EnemyAITest, IsLeftIsTheCrossProductAndATargetOnTheNoseLineTurnsRight) {
  EXPECT_FLOAT_EQ(EnemyAI::IsLeft({0, 0}, {0, 1000}, {-1, 0}), 1000);
  EXPECT_FLOAT_EQ(EnemyAI::IsLeft({0, 0}, {0, 1000}, {1, 0}), -1000);
  EXPECT_FLOAT_EQ(EnemyAI::IsLeft({1, 1}, {1001, 1}, {2, 3}), 2000);
  EXPECT_FLOAT_EQ(EnemyAI::IsLeft({0, 0}, {0, 1000}, {0, -5}), 0);
  engine::SceneObject& ship = MakePilot({0, 0, 0});
  PilotOf(ship).level = Level::Champion;
  EXPECT_EQ(MovementOf(ship).GetInput(), State::None) << "no steering before the first frame";
  for (glm::vec3 onTheLine : {glm::vec3(0, 4, 0), glm::vec3(0, -4, 0)}) {
    MovementOf(ship).SetInput(State::Left);
    PutPlayer(onTheLine);
    Run(1);
    EXPECT_EQ(MovementOf(ship).GetInput(), State::Right);
  }
}

class RespawnTest : public EnemyAITest {
 protected:
  RespawnTest() : ship(MakePilot({1, 1, 0}, 180)), pilot(PilotOf(ship)) { Run(1); }

  // The session's tick, after each frame; returns the frames until the ship
  // was active again (0 if it was not).
  int RunWithTicks(int frames) {
    for (int f = 1; f <= frames; ++f) {
      Run(1);
      pilot.TryRespawn(engine::kFrameSeconds);
      if (respawns > effectsSeen) {
        effectsSeen = respawns;
        effectFrame = f;
        // Under the controller's bullets container.
        EXPECT_EQ(bullets->ChildCount(), 1u);
        if (bullets->ChildCount() > 0) effect = &bullets->Child(bullets->ChildCount() - 1);
        if (effect) effectName = effect->Name();
        if (effect) effectPosition = effect->GetTransform().Position();
        if (effect) effectRotation = effect->GetTransform().Rotation();
      }
      if (ship.ActiveSelf()) return f;
    }
    return 0;
  }
  void Kill() {
    ShipOf(ship).shield = 0;
    ShipOf(ship).TakeDmg(10, false);
    Run(1);
  }

  engine::SceneObject& ship;
  EnemyAI& pilot;
  int effectFrame = 0;
  int effectsSeen = 0;
  // The respawn effect as it was made.
  engine::Ref<engine::SceneObject> effect;
  std::string effectName;
  glm::vec3 effectPosition{0.0f};
  glm::quat effectRotation{0, 0, 0, 0};
};

TEST_F(RespawnTest, ADeadPilotComesBackAfterFiveSecondsAtItsStartWithTheEffectOnce) {
  pilot.SetRespawn(true);
  pilot.SetStartPosition({-1, 2});
  ship.GetTransform().SetPosition({2, -1, 0});
  Kill();
  EXPECT_FALSE(ship.ActiveSelf()) << "the dead ship is switched off";
  EXPECT_TRUE(pilot.IsDead());
  const int back = RunWithTicks(60 * 6);
  EXPECT_NEAR(back, 300, 2);
  EXPECT_NEAR(effectFrame, 240, 2);
  EXPECT_EQ(respawns, 1);
  EXPECT_EQ(effectName, "Respawn");
  EXPECT_EQ(effectPosition, glm::vec3(-1, 2, 0));
  EXPECT_EQ(effectRotation, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(ship.GetTransform().Position(), glm::vec3(-1, 2, 0));
  EXPECT_NEAR(ship.GetTransform().EulerAngles().z, 180, 1e-3) << "facing as when created";
  EXPECT_FALSE(pilot.IsDead());
  EXPECT_FLOAT_EQ(ShipOf(ship).shield, ShipOf(ship).shieldMax);
  // A second death counts down afresh, with a new effect.
  Kill();
  EXPECT_NEAR(RunWithTicks(60 * 6), 300, 2);
  EXPECT_EQ(respawns, 2);
}

TEST_F(RespawnTest, WithoutRespawnADeadPilotStaysDead) {
  Kill();
  EXPECT_EQ(RunWithTicks(60 * 10), 0);
  EXPECT_EQ(respawns, 0);
  EXPECT_TRUE(pilot.IsDead());
}

TEST_F(RespawnTest, TheTickLeavesALivingPilotAlone) {
  pilot.SetRespawn(true);
  pilot.SetStartPosition({-1, 2});
  for (int f = 0; f < 60 * 10; ++f) pilot.TryRespawn(engine::kFrameSeconds);
  EXPECT_EQ(respawns, 0);
  EXPECT_EQ(ship.GetTransform().Position(), glm::vec3(1, 1, 0));
  Kill();
  EXPECT_NEAR(RunWithTicks(60 * 6), 300, 2);
}

// Mended: a pilot whose hull component has gone counts as dead and is never
// brought back, rather than restarting a hull that is not there.
TEST_F(RespawnTest, APilotWithoutItsHullIsDeadAndNeverComesBack) {
  pilot.SetRespawn(true);
  scene.Destroy(ShipOf(ship));
  Run(1);
  EXPECT_TRUE(pilot.IsDead());
  ship.GetTransform().SetPosition({2, -1, 0});
  for (int f = 0; f < 60 * 6; ++f) {
    Run(1);
    pilot.TryRespawn(engine::kFrameSeconds);
  }
  EXPECT_EQ(respawns, 0);
  EXPECT_TRUE(ship.ActiveSelf()) << "nothing switches it off or moves it";
  EXPECT_EQ(ship.GetTransform().Position(), glm::vec3(2, -1, 0));
}

// Whose bullets hurt whom: a bullet of the shooter's gun laid on a target.
struct FireCase {
  const char* name;
  Level shooter;
  bool targetIsBase;
  bool hurts;
  friend void PrintTo(const FireCase& c, std::ostream* os) { *os << c.name; }
};

class FireRuleTest : public EnemyAITest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireRuleTest, BulletsHurtByThePilotsLevel) {
  const FireCase& c = GetParam();
  engine::SceneObject& shooter = MakePilot({-2, 3, 0});
  PilotOf(shooter).SetLevel(c.shooter);
  float* shield = nullptr;
  glm::vec3 at{0.5f, 0.5f, 0};
  if (c.targetIsBase) {
    engine::SceneObject& base = scene.CreateObject("Base");
    base.SetLayer(kCrash2DLayer);
    base.GetTransform().SetPosition(at);
    base.AddComponent<engine::Collider2D>(engine::CircleShape{0.45f});
    base.CreateChild("Shield").AddComponent<engine::WorldText>();
    shield = &base.AddComponent<Base>().shield;
  } else {
    engine::SceneObject& target = MakePilot(at);
    PilotOf(target).SetLevel(c.shooter == Level::Bronze ? Level::Diamond : Level::Bronze);
    shield = &ShipOf(target).shield;
  }
  const float before = *shield;
  engine::SceneObject& bullet = GunOf(shooter).InstantiateBullet(0);
  bullet.GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
  bullet.GetTransform().SetPosition(at);
  Run(1);
  EXPECT_FLOAT_EQ(*shield, c.hurts ? before - 20 : before);
  EXPECT_EQ(bullet.ActiveSelf(), !c.hurts) << "a bullet that does not hurt flies on";
}

INSTANTIATE_TEST_SUITE_P(
    Shooters, FireRuleTest,
    ::testing::Values(FireCase{"DiamondPassesThroughABronzeShip", Level::Diamond, false, false},
                      FireCase{"DiamondPassesThroughABase", Level::Diamond, true, false},
                      FireCase{"ChampionPassesThroughABase", Level::Champion, true, false},
                      FireCase{"BronzeHurtsADiamondShip", Level::Bronze, false, true},
                      FireCase{"BronzeHurtsABase", Level::Bronze, true, true},
                      FireCase{"GoldHurtsABase", Level::Gold, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace driftwing::testing
