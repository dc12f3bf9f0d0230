#pragma once
// The heaviest level fight, shared by the benchmarks that time or count it:
// level 100 fully built (the fortified champion base and six
// ChampionDriverOnChampionShipPlus) against a player with the loadout of
// `--ship Gunner --upgrade all=max`, fighting, with everything that fires
// firing (homing rockets, lasers, the rear turret's fans), physics included.

#include <stdexcept>
#include <string>

#include "combat/SceneNames.h"
#include "combat/Ship.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "levels/Base.h"
#include "scene/FightScene.h"
#include "upgrades/DebugLoadout.h"
#include "upgrades/Loadout.h"

namespace driftwing::bench {

inline engine::SceneObject* Root(const engine::Scene& scene, const char* name) {
  for (size_t k = 0; k < scene.RootCount(); ++k)
    if (scene.Root(k).Name() == name) return &scene.Root(k);
  return nullptr;
}

// The player's loadout of `--ship Gunner --upgrade all=max`: the twelve
// common tracks (three main guns, rockets, the laser) and the
// back-side gunner's nine-shot fan at their last levels, applied at every
// start as the program does.
inline void MaxOut(engine::SceneObject& player) {
  Loadout loadout;
  const std::string complaint = ParseLoadout(std::string("Gunner"), {"all=max"}, loadout);
  if (!complaint.empty()) throw std::logic_error(complaint);
  player.AddComponent<DebugLoadout>().loadout = loadout;
}

// Level 100 against the maxed player, who circles to the right through the
// fire. Nothing can die (so nothing is rebuilt and the fight stays this
// heavy); every gun, rocket launcher and starter weapon fires as its
// upgrades set it.
inline void MakeLevel100(engine::Scene& scene, int warmUpFrames) {
  engine::Random::Seed(11);
  BuildFightScene(scene, 100);
  MaxOut(*Root(scene, kPlayerName));
  scene.Load();
  scene.RunFrame();
  for (Ship* ship : scene.FindAll<Ship>()) ship->shield = ship->shieldMax = 1e9f;
  for (Base* base : scene.FindAll<Base>()) base->shield = 1e9f;
  engine::Input circle;
  circle.mouseHeld[1] = true;
  scene.SetInput(circle);
  for (int k = 0; k < warmUpFrames; ++k) scene.RunFrame();
}

}  // namespace driftwing::bench
