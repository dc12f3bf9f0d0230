#pragma once
// The fixed catalogue of the game's 100 levels and the cursor on the level
// being played. A level is an ordered list of enemy kinds: the k-th kind is
// created on the k-th spawn position. The cursor lives in memory only.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace driftwing {

class LevelsData {
 public:
  // Values 0 to 15 are ships (a pilot level on a ship preset), 16 to 25 bases.
  // The names are shown to the player (split into words), so they stay as
  // they are.
  enum class EnemyType : int32_t {
    BronzeDriverOnBronzeShip = 0,
    BronzeDriverOnBronzeShipPlus = 1,
    SilverDriverOnBronzeShipPlus = 2,
    SilverDriverOnSilverShip = 3,
    SilverDriverOnSilverShipPlus = 4,
    GoldDriverOnSilverShipPlus = 5,
    GoldDriverOnGoldShip = 6,
    GoldDriverOnGoldShipPlus = 7,
    DiamondDriverOnGoldShip = 8,
    DiamondDriverOnGoldShipPlus = 9,
    DiamondDriverOnDiamondShip = 10,
    DiamondDriverOnDiamondShipPlus = 11,
    ChampionDriverOnDiamondShip = 12,
    ChampionDriverOnDiamondShipPlus = 13,
    ChampionDriverOnChampionShip = 14,
    ChampionDriverOnChampionShipPlus = 15,
    BronzeBase = 16,
    SilverBase = 17,
    GoldBase = 18,
    DiamondBase = 19,
    ChampionBase = 20,
    FortifiedBronzeBase = 21,
    FortifiedSilverBase = 22,
    FortifiedGoldBase = 23,
    FortifiedDiamondBase = 24,
    FortifiedChampionBase = 25,
  };
  static constexpr int kEnemyTypeCount = 26;
  // The first base kind: every value from here on is a base.
  static constexpr int minBossValue = static_cast<int>(EnemyType::BronzeBase);

  // One level: its enemies in the order they are created and placed. The
  // list is a view of the catalogue's own storage, not a copy.
  struct LevelInfo {
    constexpr LevelInfo() = default;
    constexpr explicit LevelInfo(std::span<const EnemyType> enemyType) : enemies(enemyType) {}
    std::span<const EnemyType> enemies;
  };

  static constexpr int kLevelCount = 100;
  // Entry k is the level the player is shown as number k + 1.
  static const std::array<LevelInfo, kLevelCount> Levels;

  // The 0-based index of the current level, 0 to 99.
  static int GetLevel() { return CurrentLevel; }
  // One level on; after the last level, back to the first.
  static void LevelUp();
  // Back to the first level.
  static void DropLevel() { CurrentLevel = 0; }

  static constexpr bool IsBase(EnemyType type) { return static_cast<int>(type) >= minBossValue; }
  // The value's name as written above; empty for a value outside 0 to 25.
  static std::string_view Name(EnemyType type);

 private:
  static thread_local int CurrentLevel;  // one a thread, as the scene's
};

}  // namespace driftwing
