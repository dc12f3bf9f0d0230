// Cost of RefreshShipData, which runs at every level start and restart: on
// the scene's player ship with every track at its last level (the most it
// writes), and alternating between that ship and the all-zero one (every
// switched object changing each time).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "combat/FightNames.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "scene/PlayerShip.h"
#include "upgrades/Loadout.h"
#include "upgrades/ShipUpgrades.h"

namespace {

using driftwing::ShipUpgrades;

// The player's ship as the main scene builds it, loaded and started.
ShipUpgrades& MakePlayer(engine::Scene& scene) {
  scene.CreateObject("MainCamera").AddComponent<engine::Camera>(5.0f);
  scene.CreateObject(driftwing::kBulletsContainerName);
  engine::SceneObject& player = driftwing::BuildPlayerShip(scene, nullptr);
  scene.Load();
  scene.RunFrame();
  return *player.GetComponent<ShipUpgrades>();
}

void AllAtMax(ShipUpgrades& upgrades) {
  driftwing::Loadout loadout;
  driftwing::ParseLoadout("Gunner", {"all=max"}, loadout);
  driftwing::ApplyLoadout(loadout, upgrades);
}

void BM_RefreshShipDataAllAtMax(benchmark::State& state) {
  engine::Scene scene;
  ShipUpgrades& upgrades = MakePlayer(scene);
  AllAtMax(upgrades);
  upgrades.RefreshShipData();
  for (auto _ : state) upgrades.RefreshShipData();
}
BENCHMARK(BM_RefreshShipDataAllAtMax)->Unit(benchmark::kMicrosecond);

// Two refreshes an iteration, all at max and all at zero; setting the
// fifteen levels costs next to nothing beside them. items_per_second counts
// refreshes.
void BM_RefreshShipDataSwitching(benchmark::State& state) {
  engine::Scene scene;
  ShipUpgrades& upgrades = MakePlayer(scene);
  AllAtMax(upgrades);
  const auto fields = ShipUpgrades::LevelFields();
  std::vector<int32_t> max;
  for (const ShipUpgrades::LevelField& field : fields) max.push_back(field.get(upgrades));
  for (auto _ : state) {
    for (size_t k = 0; k < fields.size(); ++k) fields[k].set(upgrades, max[k]);
    upgrades.RefreshShipData();
    for (const ShipUpgrades::LevelField& field : fields) field.set(upgrades, 0);
    upgrades.RefreshShipData();
  }
  state.SetItemsProcessed(2 * static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RefreshShipDataSwitching)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
