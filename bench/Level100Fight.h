#pragma once
// The heaviest level fight, shared by the benchmarks that time or count it:
// level 100 fully built (the fortified champion base and six
// ChampionDriverOnChampionShipPlus) against a player with the loadout of
// `--ship Gunner --upgrade all=max --immortal`, fighting, with everything
// that fires firing (homing rockets, lasers, the rear turret's fans),
// physics included.

#include <stdexcept>
#include <string>

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "flow/GameController.h"
#include "scene/FightScene.h"
#include "upgrades/Loadout.h"

namespace driftwing::bench {

inline constexpr size_t kLevel100Enemies = 7;  // the base and six ships

// Level 100 against the maxed player, who circles to the right through the
// fire. Nothing dies (so nothing is rebuilt and the fight stays this heavy);
// every gun, rocket launcher and starter weapon fires as its upgrades set
// it. The scene must be the only one alive: a controller of another would
// stay the session's and this one would remove itself, leaving no level
// built.
inline void MakeLevel100(engine::Scene& scene, int warmUpFrames) {
  scene.Random().Seed(11);
  Loadout loadout;
  const std::string complaint = ParseLoadout(std::string("Gunner"), {"all=max"}, loadout);
  if (!complaint.empty()) throw std::logic_error(complaint);
  loadout.immortal = true;
  BuildFightScene(scene, 100, loadout);
  scene.Load();
  scene.RunFrame();  // the controller starts the level
  const GameController* controller = GameController::i.Get();
  if (!controller || &controller->GetScene() != &scene ||
      controller->Enemies.size() != kLevel100Enemies)
    throw std::logic_error("level 100 was not built in this scene");
  engine::Input circle;
  circle.mouseHeld[1] = true;
  scene.SetInput(circle);
  for (int k = 1; k < warmUpFrames; ++k) scene.RunFrame();
}

}  // namespace driftwing::bench
