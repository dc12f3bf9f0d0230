// The state hash covers what steers the rest of a run: the session, the
// weapons, the pilots and bases, the ads' pacing. On the main scene at a base
// level, each row changes one such thing; the hash of the component that
// holds it, and the scene's, must change with it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "combat/Laser.h"
#include "combat/ShipFire.h"
#include "engine/InputSource.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "engine/UiEventSystem.h"
#include "flow/Adv.h"
#include "flow/BulletsSweeper.h"
#include "flow/GameController.h"
#include "flow/StaticData.h"
#include "flow/WinLoseMenuContainer.h"
#include "levels/Base.h"
#include "levels/BaseFire.h"
#include "levels/EnemyAI.h"
#include "levels/LevelsData.h"
#include "scene/MainScene.h"
#include "upgrades/Loadout.h"

namespace driftwing {
namespace {

// Runs a table of rows, each pairing a way to find one component with one change to make. Field
// builds a row from a component type, with First doing the lookup and HashOf hashing that
// component by itself. For each row the test builds and loads a scene, runs one frame, takes the
// hashes, applies the change and takes them again. Nothing in a row points into a scene, so the
// table can be made before any scene exists.
constexpr int kBaseLevel = 10;  // a base and its ships, who come back

// The player's laser switched on, so that its beam can show.
Loadout WithLaser() {
  Loadout loadout;
  // ParseLoadout returns an error text, and an empty one means success. The throw stops a mistyped
  // option from quietly leaving the rows without the laser they need.
  if (!ParseLoadout(std::nullopt, {"rightWeapon=max"}, loadout).empty())
    throw std::logic_error("no such loadout");
  return loadout;
}
// One frame at 60 a second, about 0.0167 s: the step handed straight to a single component's
// OnFrame.
constexpr float kDt = 1.0f / 60;

// The first T in the scene, active or not.
template <class T>
T& First(const engine::Scene& scene) {
  // Roots are searched in index order, so repeated calls on an unchanged scene give the same
  // component. The reference is good only while the scene lives.
  for (size_t k = 0; k < scene.RootCount(); ++k)
    if (auto found = scene.Root(k).GetComponentsInChildren<T>(true); !found.empty())
      return *found.front();
  throw std::logic_error("not in the scene");
}

// The hasher is new on each call, so two values differ only by what this component fed in.
uint64_t HashOf(const engine::Component& component) {
  engine::StateHasher hasher;
  component.HashState(hasher);
  return hasher.Value();
}

struct Row {
  const char* what;
  // The component that holds the field, found in the scene; none for the
  // ad service, which is the scene's.
  std::function<const engine::Component&(engine::Scene&)> holder;
  std::function<void(engine::Scene&)> change;
};

// Both lambdas look T up afresh when called, so the row works on whichever scene it is given. The
// text is kept as a pointer, so pass a literal.
template <class T>
Row Field(const char* what, std::function<void(T&, engine::Scene&)> change) {
  return {what, [](engine::Scene& s) -> const engine::Component& { return First<T>(s); },
          [change](engine::Scene& s) { change(First<T>(s), s); }};
}

// A frame whose snapshot presses `key`.
void KeyFrame(engine::Scene& scene, engine::Key key) {
  engine::ManualInput input;
  input.next.keyDown[static_cast<int>(key)] = true;
  scene.SetInputSource(&input);
  scene.RunFrame();
  // The input lives on this function's stack, so the scene must let go of it before the return.
  scene.SetInputSource(nullptr);
}

TEST(StateHashTest, EachFieldThatSteersTheRunChangesTheHash) {
  using Ai = EnemyAI;
  const Row rows[] = {
      Field<GameController>("gameplay shown",
                            [](auto& c, auto&) { c.isGameStarted = !c.isGameStarted; }),
      Field<GameController>("the tutorial page", [](auto& c, auto&) { c.NextTutorial(); }),
      Field<GameController>("the level cursor", [](auto&, auto&) { LevelsData::LevelUp(); }),
      Field<GameController>("an enemy of the level gone",
                            [](auto& c, auto&) { c.Enemies.pop_back(); }),
      Field<StaticData>("a life lost", [](auto& d, auto&) { d.RemoveOneLive(); }),
      Field<StaticData>("the ad counter", [](auto& d, auto&) { ++d.AdvValue; }),
      Field<StaticData>("the language", [](auto& d, auto&) { d.ChangeLanguage(); }),
      Field<StaticData>("the sound", [](auto& d, auto&) { d.IsSoundOn = !d.IsSoundOn; }),
      Field<Laser>("the laser's next shot", [](auto& l, auto&) { l.timeToFire -= kDt; }),
      Field<Laser>("the laser's damage", [](auto& l, auto&) { ++l.dmg; }),
      Field<Laser>("the beam on",
                   [](auto& l, auto&) {
                     // Flips whatever state the beam is in, so the row makes a change whether or
                     // not the laser is firing.
                     l.Object().template GetComponent<engine::LineRenderer>()->SetEnabled(
                         !l.IsBeamShown());
                   }),
      Field<ShipFire>("a gun's projectile life", [](auto& f, auto&) { f.bulletLifeTime += 1; }),
      Field<ShipFire>("a gun's impulse", [](auto& f, auto&) { f.bulletForce += 1; }),
      Field<Ai>("a pilot's level", [](auto& a, auto&) { a.level = Ai::Level::Champion; }),
      Field<Ai>("a pilot's chase running", [](auto& a, auto&) { a.OnFrame(kDt); }),
      Field<Ai>("a pilot no longer coming back", [](auto& a, auto&) { a.SetRespawn(false); }),
      Field<Ai>("a pilot's way back",
                [](auto& a, auto&) {
                  a.SetStartPosition({1, 2});
                }),
      Field<Base>("a base's shield", [](auto& b, auto&) { b.TakeDmg(1, false); }),
      Field<Base>("a base destroyed", [](auto& b, auto&) { b.TakeDmg(100000, false); }),
      Field<BaseFire>("a base's next shot", [](auto& f, auto&) { f.OnFrame(kDt); }),
      Field<BaseFire>("a base's damage", [](auto& f, auto&) { ++f.dmg; }),
      Field<BulletsSweeper>("the sweeper's timer", [](auto& b, auto&) { b.OnFrame(kDt); }),
      Field<Adv>("an ad placement ready", [](auto& a, auto&) { a.OnAdsReady("video"); }),
      Field<Adv>("the ad's reward", [](auto& a, auto&) { ++a.reward; }),
      Field<WinLoseMenuContainer>("the ad offered",
                                  [](auto& w, auto&) { w.canShowAdvButton = !w.canShowAdvButton; }),
      Field<engine::ParticleEffect>("an effect's progress",
                                    [](auto& p, auto&) {
                                      // An effect at rest is started; one already playing is moved
                                      // on by a step instead.
                                      if (!p.IsPlaying()) return p.Play();
                                      p.OnFrame(kDt);
                                    }),
      Field<engine::UiEventSystem>("the keyboard's focus",
                                   [](auto&, engine::Scene& s) {
                                     // The menu is shown first, so that the Down key has something
                                     // to move the focus through.
                                     GameController::i->ShowMainMenu();
                                     KeyFrame(s, engine::Key::Down);
                                   }),
      {"an ad asked for", {}, [](engine::Scene& s) { s.Ads()->Show("video"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new scene for each row keeps one row's change to the scene out of the next. The seed is
    // set before the build, so random draws made while building are repeatable too.
    engine::Scene scene;
    scene.Random().Seed(3);
    BuildMainScene(scene, WithLaser(), kBaseLevel);
    scene.Load();
    scene.RunFrame();
    const uint64_t sceneBefore = engine::StateHasher::OfScene(scene);
    // The 0 is a filler for a row without a holder and is never compared.
    const uint64_t before = row.holder ? HashOf(row.holder(scene)) : 0;
    row.change(scene);
    if (row.holder) {
      // The holder searches again after the change. First counts inactive objects too, so a
      // component whose object the change switched off is still found.
      EXPECT_NE(HashOf(row.holder(scene)), before);
    }
    // Checked for every row; for the ad request, which has no holder, it is the only check.
    EXPECT_NE(engine::StateHasher::OfScene(scene), sceneBefore);
  }
}

}  // namespace
}  // namespace driftwing
