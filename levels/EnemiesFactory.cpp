#include "levels/EnemiesFactory.h"

#include <array>
#include <stdexcept>

#include "combat/SceneNames.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "levels/EnemyAI.h"

namespace driftwing {

namespace {

using E = LevelsData::EnemyType;
using Level = EnemyAI::Level;

// The spawn points: a far row at y = 2.1 and a near row at y = 1.5, on the
// five columns -1, -0.5, 0, 0.5 and 1.
constexpr glm::vec2 kFarMid{0, 2.1f}, kNearMid{0, 1.5f};
constexpr glm::vec2 kFarLeft{-1, 2.1f}, kFarRight{1, 2.1f};
constexpr glm::vec2 kFarInLeft{-0.5f, 2.1f}, kFarInRight{0.5f, 2.1f};
constexpr glm::vec2 kNearLeft{-1, 1.5f}, kNearRight{1, 1.5f};
constexpr glm::vec2 kNearInLeft{-0.5f, 1.5f}, kNearInRight{0.5f, 1.5f};

constexpr int kMaxCount = 9;
struct Layout {
  std::array<glm::vec2, kMaxCount> points;
};

// By count (1 to 9), with a central position (a level with a base) and
// without. A count of 3 lists only its first element; the random pair follows.
constexpr std::array<Layout, kMaxCount> kWithCentral{{
    {{kFarMid}},
    {{kFarMid, kNearMid}},
    {{kFarMid}},
    {{kFarMid, kNearMid, kFarLeft, kFarRight}},
    {{kFarMid, kFarLeft, kFarRight, kNearInLeft, kNearInRight}},
    {{kFarMid, kNearMid, kFarInLeft, kFarInRight, kNearLeft, kNearRight}},
    {{kFarMid, kFarLeft, kFarRight, kFarInLeft, kFarInRight, kNearInLeft, kNearInRight}},
    {{kFarMid, kNearMid, kFarInLeft, kFarInRight, kNearLeft, kNearRight, kNearInLeft,
      kNearInRight}},
    {{kFarMid, kFarLeft, kFarRight, kFarInLeft, kFarInRight, kNearInLeft, kNearInRight, kNearLeft,
      kNearRight}},
}};
// Only the even counts differ from the layouts with a central position.
constexpr std::array<Layout, kMaxCount> kWithoutCentral{{
    kWithCentral[0],
    {{kFarLeft, kFarRight}},
    kWithCentral[2],
    {{kFarLeft, kFarRight, kNearInLeft, kNearInRight}},
    kWithCentral[4],
    {{kFarLeft, kFarRight, kFarInLeft, kFarInRight, kNearLeft, kNearRight}},
    kWithCentral[6],
    {{kFarLeft, kFarRight, kFarInLeft, kFarInRight, kNearLeft, kNearRight, kNearInLeft,
      kNearInRight}},
    kWithCentral[8],
}};
// Elements 1 and 2 of a count of 3, by the draw.
constexpr std::array<std::array<glm::vec2, 2>, 4> kRandomPairs{{
    {kNearInLeft, kNearInRight},
    {kFarLeft, kFarRight},
    {kNearLeft, kNearRight},
    {kFarInLeft, kFarInRight},
}};

// The pilot level of each ship kind, by value.
constexpr std::array<Level, 16> kShipPilots{
    Level::Bronze,   Level::Bronze,   Level::Silver,   Level::Silver,
    Level::Silver,   Level::Gold,     Level::Gold,     Level::Gold,
    Level::Diamond,  Level::Diamond,  Level::Diamond,  Level::Diamond,
    Level::Champion, Level::Champion, Level::Champion, Level::Champion,
};

// The template of each base kind, by value from BronzeBase on.
constexpr std::array<engine::Template EnemiesFactory::*, 10> kBaseTemplates{
    &EnemiesFactory::BronzeBase,
    &EnemiesFactory::SilverBase,
    &EnemiesFactory::GoldBase,
    &EnemiesFactory::DiamondBase,
    &EnemiesFactory::ChampionBase,
    &EnemiesFactory::FortifiedBronzeBase,
    &EnemiesFactory::FortifiedSilverBase,
    &EnemiesFactory::FortifiedGoldBase,
    &EnemiesFactory::FortifiedDiamondBase,
    &EnemiesFactory::FortifiedChampionBase,
};
static_assert(kShipPilots.size() + kBaseTemplates.size() == LevelsData::kEnemyTypeCount);

}  // namespace

void EnemiesFactory::OnCreate() { enemiesContainer = GetScene().Find(kEnemiesContainerName); }

std::vector<glm::vec2> EnemiesFactory::GetPositions(int count, bool withCentralPosition) {
  if (count < 1 || count > kMaxCount) throw std::out_of_range("Can not GetPositions");
  const Layout& layout = (withCentralPosition ? kWithCentral : kWithoutCentral)[count - 1];
  std::vector<glm::vec2> positions(layout.points.begin(), layout.points.begin() + count);
  if (count == 3) {
    const auto& pair = kRandomPairs[static_cast<size_t>(engine::Random::Range(0, 4))];
    positions[1] = pair[0];
    positions[2] = pair[1];
  }
  return positions;
}

engine::SceneObject* EnemiesFactory::InstantiateEnemy(LevelsData::EnemyType enemyType,
                                                      glm::vec2 /*position*/) {
  const int value = static_cast<int>(enemyType);
  if (value < 0 || value >= LevelsData::kEnemyTypeCount) return nullptr;
  if (LevelsData::IsBase(enemyType)) {
    const engine::Template& recipe =
        this->*kBaseTemplates[static_cast<size_t>(value - LevelsData::minBossValue)];
    return &GetScene().Instantiate(recipe, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                   enemiesContainer.Get());
  }
  engine::SceneObject& ship = GetScene().Instantiate(BronzeDriverBronzeShip, glm::vec3(0.0f),
                                                     shipRotation, enemiesContainer.Get());
  if (auto* pilot = ship.GetComponent<EnemyAI>())
    pilot->SetLevel(kShipPilots[static_cast<size_t>(value)]);
  return &ship;
}

}  // namespace driftwing
