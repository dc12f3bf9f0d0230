#pragma once
// Turns an enemy kind into a live enemy under the enemies container, and
// lays out where a level's enemies are placed. Every ship kind is a copy of
// one ship template told apart by its pilot's level and a preset of upgrade
// levels; every base kind is a copy of its own template.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "levels/LevelsData.h"

namespace driftwing {

class ShipUpgrades;

class EnemiesFactory : public engine::Behaviour {
 public:
  // Templates set in the scene: the one ship template (kinds 0 to 15) and the
  // ten bases, each plain base followed by its fortified one.
  engine::Template BronzeDriverBronzeShip;
  engine::Template BronzeBase;
  engine::Template FortifiedBronzeBase;
  engine::Template SilverBase;
  engine::Template FortifiedSilverBase;
  engine::Template GoldBase;
  engine::Template FortifiedGoldBase;
  engine::Template DiamondBase;
  engine::Template FortifiedDiamondBase;
  engine::Template ChampionBase;
  engine::Template FortifiedChampionBase;
  // The rotation the ship template is placed with (templates carry no
  // placement of their own here): nose down, towards the player.
  glm::quat shipRotation = engine::RotationZ(180);

  // A new enemy of `enemyType` under the enemies container, at the template's
  // own placement (the caller moves it; `position` is not used); nullptr for
  // a value outside 0 to 25.
  engine::SceneObject* InstantiateEnemy(LevelsData::EnemyType enemyType, glm::vec2 position);

  // The ship presets: each writes the twelve common upgrade levels of its
  // column and refreshes the ship; the starter weapon lines stay.
  void SetBronzePlus(ShipUpgrades& su);
  void SetSilver(ShipUpgrades& su);
  void SetSilverPlus(ShipUpgrades& su);
  void SetGold(ShipUpgrades& su);
  void SetGoldPlus(ShipUpgrades& su);
  void SetDiamond(ShipUpgrades& su);
  void SetDiamondPlus(ShipUpgrades& su);
  void SetChampion(ShipUpgrades& su);
  void SetChampionPlus(ShipUpgrades& su);

  // Exactly `count` spawn positions, element k for the level's k-th enemy;
  // `withCentralPosition` when the level has a base. A count of 3 draws one of
  // four pairs from `random` (the scene's). Throws std::out_of_range "Can
  // not GetPositions" for a count outside 1 to 9.
  static std::vector<glm::vec2> GetPositions(int count, bool withCentralPosition,
                                             engine::Random& random);

  // Finds the active enemies' container (kEnemiesContainerName).
  void OnCreate() override;

 private:
  engine::Ref<engine::SceneObject> enemiesContainer;
};

}  // namespace driftwing
