// Behaviours built with a link they cannot work without left out: each logs
// one error naming itself, its object and the link, switches itself off, and
// the frames go on with nothing crashing, the miswired behaviour's callers
// included. (The whole scene, correctly wired, logs no error: the scene tests
// run it under the log watch.)

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "combat/DamageFlowText.h"
#include "combat/EngineExhaust.h"
#include "combat/Laser.h"
#include "combat/Rocket.h"
#include "combat/ShipFire.h"
#include "combat/Wall.h"
#include "controls/PlayerInput.h"
#include "engine/Log.h"
#include "flow/HudLine.h"
#include "flow/RandomTip.h"
#include "flow/SoundController.h"
#include "flow/StartGameSoundSource.h"
#include "flow/Translate.h"
#include "flow/WinLoseMenuContainer.h"
#include "levels/Base.h"
#include "levels/EnemiesFactory.h"
#include "levels/EnemyAI.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/support/LogWatch.h"
#include "view/MainCamera.h"

namespace driftwing::testing {
namespace {

// Runs one parameterised test over a table of behaviours, each built in the fixture's scene
// without something it depends on. A row supplies the builder, the error text expected from it
// and, where other code may call the behaviour, a function making those calls. The test builds the
// behaviour, runs a few frames so its link check can happen, then looks for the error and for the
// behaviour being disabled. Only after that does it make the row's calls and run more frames, so
// they reach a behaviour that has already switched itself off.
struct MiswiredCase {
  const char* name;
  // The start of the error: the behaviour, its object and the missing link.
  const char* error;
  // Builds the miswired behaviour in the loaded scene.
  std::function<engine::Behaviour&(engine::Scene&)> build;
  // What the behaviour's callers may still ask of it.
  std::function<void(engine::Behaviour&)> call = [](engine::Behaviour&) {};
  // GoogleTest finds this friend through its argument's type and prints the row's name for a
  // failing case instead of the struct's raw bytes.
  friend void PrintTo(const MiswiredCase& c, std::ostream* os) { *os << c.name; }
};

// The new object carries nothing but T, so a component T looks for beside itself is absent. The
// name given here must match the quoted one in the row's error: Lone<Ship>(s, "Hull") goes with
// Ship on "Hull".
template <class T>
T& Lone(engine::Scene& scene, const char* name) {
  return scene.CreateObject(name).AddComponent<T>();
}

// To add a row, keep its name unique even after spaces and punctuation are dropped, because the
// test's name is made from it.
const MiswiredCase kCases[] = {
    {"PlayerInput without its movement", "PlayerInput on \"Player2\": required link ShipMovement",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<PlayerInput>(s, "Player2"); },
     [](engine::Behaviour& b) { static_cast<PlayerInput&>(b).Restart(); }},
    {"ShipMovement without its body", "ShipMovement on \"Hull\": required link Rigidbody2D",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<ShipMovement>(s, "Hull"); }},
    {"Ship without its movement", "Ship on \"Hull\": required link ShipMovement",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<Ship>(s, "Hull"); },
     [](engine::Behaviour& b) { static_cast<Ship&>(b).TakeDmg(30, false); }},
    {"Laser without its beam", "Laser on \"Lens\": required link LineRenderer",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<Laser>(s, "Lens"); }},
    {"Rocket without its body", "Rocket on \"Rocket\": required link Rigidbody2D",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<Rocket>(s, "Rocket"); }},
    {"DamageFlowText without its text", "DamageFlowText on \"Number\": required link WorldText",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<DamageFlowText>(s, "Number"); },
     [](engine::Behaviour& b) { static_cast<DamageFlowText&>(b).SetText(12); }},
    {"EngineExhaust without its sparks",
     "EngineExhaust on \"Engine\": required link ParticleEffect",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<EngineExhaust>(s, "Engine"); }},
    {"ShipFire without its projectile", "ShipFire on \"Gun\": required link bulletPrefab",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<ShipFire>(s, "Gun"); }},
    {"Wall without the player's ship", "Wall on \"LeftWall\": required link playerTransform",
     [](engine::Scene& s) -> engine::Behaviour& {
       // Unlike the Lone rows, this one gives the object a sprite before adding the Wall, so the
       // link expected in the error is playerTransform and not a component of its own object.
       engine::SceneObject& o = s.CreateObject("LeftWall");
       o.AddComponent<engine::SpriteRenderer>(nullptr, glm::vec2(1), engine::Color{});
       return o.AddComponent<Wall>();
     }},
    {"MainCamera without its background", "MainCamera on \"Camera2\": required link background",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<MainCamera>(s, "Camera2"); }},
    {"Base without its shield number", "Base on \"Base\": required link WorldText",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<Base>(s, "Base"); },
     [](engine::Behaviour& b) { static_cast<Base&>(b).TakeDmg(30, false); }},
    {"EnemyAI without its hull", "EnemyAI on \"Pilot\": required link Ship",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<EnemyAI>(s, "Pilot"); },
     [](engine::Behaviour& b) {
       // These calls need answers even without a hull: once SetRespawn(true) has been called, the
       // pilot must report itself dead, and TryRespawn must return without a Ship to work on.
       auto& pilot = static_cast<EnemyAI&>(b);
       pilot.SetRespawn(true);
       EXPECT_TRUE(pilot.IsDead());
       pilot.TryRespawn(10);
     }},
    {"EnemiesFactory without the enemies' container",
     "EnemiesFactory on \"Factory\": required link EnemiesContainer",
     [](engine::Scene& s) -> engine::Behaviour& {
       // The rename has to come before the factory is added, so that no object bears the
       // container's name when the factory checks its links. The result of Find is used directly,
       // so the scene must already hold that object.
       s.Find(kEnemiesContainerName)->SetName("Elsewhere");  // the fixture's, out of reach
       return Lone<EnemiesFactory>(s, "Factory");
     }},
    {"HudLine without its line", "HudLine on \"Hud\": required link line",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<HudLine>(s, "Hud"); }},
    {"WinLoseMenuContainer without its labels",
     "WinLoseMenuContainer on \"Results\": required link WinLose",
     [](engine::Scene& s) -> engine::Behaviour& {
       return Lone<WinLoseMenuContainer>(s, "Results");
     },
     [](engine::Behaviour& b) { static_cast<WinLoseMenuContainer&>(b).Show(true); }},
    {"Translate without its label", "Translate on \"Caption\": required link TextLabel",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<Translate>(s, "Caption"); }},
    {"RandomTip without its label", "RandomTip on \"Tip\": required link TextLabel",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<RandomTip>(s, "Tip"); }},
    {"StartGameSoundSource without its source",
     "StartGameSoundSource on \"Loop\": required link AudioSource",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<StartGameSoundSource>(s, "Loop"); },
     [](engine::Behaviour& b) {
       // Both calls are made, since starting and stopping each have to cope with the absent
       // source.
       auto& loop = static_cast<StartGameSoundSource&>(b);
       loop.PlayStartGameSound();
       loop.StopStartGameSound();
     }},
    {"SoundController without its caption and loop",
     "SoundController on \"Sound\": required link SoundsButtonText",
     [](engine::Scene& s) -> engine::Behaviour& { return Lone<SoundController>(s, "Sound"); },
     [](engine::Behaviour& b) {
       // Two links are absent here, but the expected error names just the caption's. The calls
       // cover both: the switch and the start and stop of the loop.
       auto& sound = static_cast<SoundController&>(b);
       sound.SetOnOff();
       sound.PlayStartGameSound();
       sound.StopStartGameSound();
     }},
};

// LevelsTest already brings GoogleTest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RequiredLinksTest : public LevelsTest, public ::testing::WithParamInterface<MiswiredCase> {};

TEST_P(RequiredLinksTest, AMissingLinkIsLoggedAndTheBehaviourSitsStill) {
  const MiswiredCase& c = GetParam();
  // Must precede the build, so that the expected error is already permitted whenever it is logged.
  testsupport::AllowLoggedError("required link");
  // Drops whatever the fixture's own setup logged, so a match below can come only from this row's
  // build and frames.
  scene.Log().Clear();
  engine::Behaviour& behaviour = c.build(scene);
  Run(3);  // links handed over after the behaviour is added are checked on its start
  EXPECT_TRUE(scene.Log().Contains(engine::LogLevel::Error, c.error));
  EXPECT_FALSE(behaviour.IsEnabled());
  // Rows without calls of their own hold the default empty lambda, so this is valid for every row;
  // an empty std::function would throw. The frames that follow run on whatever state the calls
  // left behind.
  c.call(behaviour);
  Run(3);
}

INSTANTIATE_TEST_SUITE_P(Behaviours, RequiredLinksTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MiswiredCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name, so the rest is dropped: "Wall without the player's
                           // ship" becomes "Wallwithouttheplayersship".
                           std::string name;
                           for (const char* p = param.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
}  // namespace driftwing::testing
