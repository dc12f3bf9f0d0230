/*
 * Turns a compact table of enemy runs into the flat, read-only lists that the levels expose, all
 * at compile time. The run counts are summed to size one array, that array is filled level by
 * level, and a second walk over the same table cuts it into one view per level. Both walks must
 * visit rows in the same order and use the same lengths, or a level would show its neighbour's
 * enemies. The only state that changes at run time is the level cursor, which moves forward and
 * wraps round.
 */
#include "levels/LevelsData.h"

namespace driftwing {

namespace {

using E = LevelsData::EnemyType;

// A run of `count` consecutive enemies of one kind.
struct Group {
  // Rows with fewer than three runs leave the rest to these defaults. The count alone marks a run
  // as unused, since its kind still reads as a real enemy.
  int count = 0;
  E kind = E::BronzeDriverOnBronzeShip;
};
// A level as runs, in order; unused runs have a count of 0.
using Row = std::array<Group, 3>;

// The 100 levels, level 1 first.
constexpr Row kTable[] = {
    /*   1 */ {{{1, E::BronzeDriverOnBronzeShip}}},
    /*   2 */ {{{2, E::BronzeDriverOnBronzeShip}}},
    /*   3 */ {{{3, E::BronzeDriverOnBronzeShip}}},
    /*   4 */ {{{1, E::BronzeDriverOnBronzeShipPlus}}},
    /*   5 */ {{{2, E::BronzeDriverOnBronzeShipPlus}}},
    /*   6 */ {{{4, E::BronzeDriverOnBronzeShip}}},
    /*   7 */ {{{5, E::BronzeDriverOnBronzeShip}}},
    /*   8 */ {{{2, E::BronzeDriverOnBronzeShipPlus}, {1, E::BronzeDriverOnBronzeShip}}},
    /*   9 */ {{{2, E::BronzeDriverOnBronzeShipPlus}, {2, E::BronzeDriverOnBronzeShip}}},
    /*  10 */ {{{1, E::BronzeBase}, {3, E::BronzeDriverOnBronzeShipPlus}}},
    /*  11 */ {{{2, E::BronzeDriverOnBronzeShipPlus}, {3, E::BronzeDriverOnBronzeShip}}},
    /*  12 */ {{{3, E::BronzeDriverOnBronzeShipPlus}, {2, E::BronzeDriverOnBronzeShip}}},
    /*  13 */ {{{3, E::BronzeDriverOnBronzeShipPlus}, {3, E::BronzeDriverOnBronzeShip}}},
    /*  14 */ {{{3, E::BronzeDriverOnBronzeShipPlus}, {4, E::BronzeDriverOnBronzeShip}}},
    /*  15 */ {{{5, E::BronzeDriverOnBronzeShipPlus}}},
    /*  16 */ {{{1, E::SilverDriverOnBronzeShipPlus}}},
    /*  17 */ {{{2, E::SilverDriverOnBronzeShipPlus}}},
    /*  18 */ {{{3, E::SilverDriverOnBronzeShipPlus}}},
    /*  19 */ {{{3, E::SilverDriverOnBronzeShipPlus}, {3, E::BronzeDriverOnBronzeShipPlus}}},
    /*  20 */ {{{1, E::FortifiedBronzeBase}, {4, E::SilverDriverOnBronzeShipPlus}}},
    /*  21 */ {{{1, E::SilverDriverOnSilverShip}}},
    /*  22 */ {{{2, E::SilverDriverOnSilverShip}}},
    /*  23 */ {{{2, E::SilverDriverOnSilverShip}, {1, E::SilverDriverOnBronzeShipPlus}}},
    /*  24 */ {{{2, E::SilverDriverOnSilverShip}, {2, E::SilverDriverOnBronzeShipPlus}}},
    /*  25 */ {{{2, E::SilverDriverOnSilverShip}, {3, E::SilverDriverOnBronzeShipPlus}}},
    /*  26 */ {{{3, E::SilverDriverOnSilverShip}, {3, E::SilverDriverOnBronzeShipPlus}}},
    /*  27 */ {{{3, E::SilverDriverOnSilverShip}, {4, E::SilverDriverOnBronzeShipPlus}}},
    /*  28 */ {{{3, E::SilverDriverOnSilverShip}, {6, E::SilverDriverOnBronzeShipPlus}}},
    /*  29 */ {{{4, E::SilverDriverOnSilverShip}, {2, E::SilverDriverOnBronzeShipPlus}}},
    /*  30 */ {{{1, E::SilverBase}, {4, E::SilverDriverOnSilverShip}}},
    /*  31 */ {{{1, E::SilverDriverOnSilverShipPlus}}},
    /*  32 */ {{{2, E::SilverDriverOnSilverShipPlus}}},
    /*  33 */ {{{3, E::SilverDriverOnSilverShipPlus}}},
    /*  34 */ {{{3, E::SilverDriverOnSilverShipPlus}, {2, E::SilverDriverOnSilverShip}}},
    /*  35 */ {{{3, E::SilverDriverOnSilverShipPlus}, {4, E::SilverDriverOnSilverShip}}},
    /*  36 */ {{{6, E::SilverDriverOnSilverShipPlus}, {2, E::SilverDriverOnSilverShip}}},
    /*  37 */ {{{7, E::SilverDriverOnSilverShipPlus}}},
    /*  38 */ {{{8, E::SilverDriverOnSilverShipPlus}}},
    /*  39 */ {{{8, E::SilverDriverOnSilverShipPlus}, {1, E::SilverDriverOnSilverShip}}},
    /*  40 */
    {{{1, E::FortifiedSilverBase},
      {4, E::SilverDriverOnSilverShipPlus},
      {2, E::SilverDriverOnSilverShip}}},
    /*  41 */ {{{1, E::GoldDriverOnSilverShipPlus}}},
    /*  42 */ {{{2, E::GoldDriverOnSilverShipPlus}}},
    /*  43 */ {{{3, E::GoldDriverOnSilverShipPlus}}},
    /*  44 */ {{{4, E::GoldDriverOnSilverShipPlus}}},
    /*  45 */ {{{5, E::GoldDriverOnSilverShipPlus}}},
    /*  46 */ {{{6, E::GoldDriverOnSilverShipPlus}}},
    /*  47 */ {{{1, E::GoldDriverOnGoldShip}}},
    /*  48 */ {{{2, E::GoldDriverOnGoldShip}}},
    /*  49 */ {{{3, E::GoldDriverOnGoldShip}}},
    /*  50 */ {{{1, E::GoldBase}, {3, E::GoldDriverOnGoldShip}}},
    /*  51 */ {{{1, E::GoldDriverOnGoldShipPlus}}},
    /*  52 */ {{{2, E::GoldDriverOnGoldShipPlus}}},
    /*  53 */ {{{3, E::GoldDriverOnGoldShipPlus}}},
    /*  54 */ {{{3, E::GoldDriverOnGoldShipPlus}, {2, E::GoldDriverOnGoldShip}}},
    /*  55 */ {{{3, E::GoldDriverOnGoldShipPlus}, {4, E::GoldDriverOnGoldShip}}},
    /*  56 */ {{{6, E::GoldDriverOnGoldShipPlus}}},
    /*  57 */ {{{1, E::DiamondDriverOnGoldShip}}},
    /*  58 */ {{{2, E::DiamondDriverOnGoldShip}}},
    /*  59 */ {{{3, E::DiamondDriverOnGoldShip}}},
    /*  60 */ {{{1, E::FortifiedGoldBase}, {3, E::DiamondDriverOnGoldShip}}},
    /*  61 */ {{{1, E::DiamondDriverOnGoldShipPlus}}},
    /*  62 */ {{{2, E::DiamondDriverOnGoldShipPlus}}},
    /*  63 */ {{{3, E::DiamondDriverOnGoldShipPlus}}},
    /*  64 */ {{{4, E::DiamondDriverOnGoldShipPlus}}},
    /*  65 */ {{{5, E::DiamondDriverOnGoldShipPlus}}},
    /*  66 */ {{{1, E::DiamondDriverOnDiamondShip}}},
    /*  67 */ {{{2, E::DiamondDriverOnDiamondShip}}},
    /*  68 */ {{{3, E::DiamondDriverOnDiamondShip}}},
    /*  69 */ {{{4, E::DiamondDriverOnDiamondShip}}},
    /*  70 */ {{{1, E::DiamondBase}, {4, E::DiamondDriverOnDiamondShip}}},
    /*  71 */ {{{4, E::DiamondDriverOnDiamondShip}, {4, E::DiamondDriverOnGoldShip}}},
    /*  72 */
    {{{4, E::DiamondDriverOnDiamondShip},
      {2, E::DiamondDriverOnGoldShip},
      {2, E::DiamondDriverOnGoldShipPlus}}},
    /*  73 */ {{{4, E::DiamondDriverOnDiamondShip}, {4, E::DiamondDriverOnGoldShipPlus}}},
    /*  74 */ {{{8, E::DiamondDriverOnDiamondShip}}},
    /*  75 */ {{{9, E::DiamondDriverOnDiamondShip}}},
    /*  76 */ {{{1, E::DiamondDriverOnDiamondShipPlus}}},
    /*  77 */ {{{2, E::DiamondDriverOnDiamondShipPlus}}},
    /*  78 */ {{{3, E::DiamondDriverOnDiamondShipPlus}, {2, E::DiamondDriverOnDiamondShip}}},
    /*  79 */ {{{4, E::DiamondDriverOnDiamondShipPlus}, {3, E::DiamondDriverOnDiamondShip}}},
    /*  80 */ {{{1, E::FortifiedDiamondBase}, {4, E::DiamondDriverOnDiamondShipPlus}}},
    /*  81 */ {{{1, E::ChampionDriverOnDiamondShip}}},
    /*  82 */ {{{2, E::ChampionDriverOnDiamondShip}}},
    /*  83 */ {{{3, E::ChampionDriverOnDiamondShip}}},
    /*  84 */ {{{4, E::ChampionDriverOnDiamondShip}}},
    /*  85 */ {{{5, E::ChampionDriverOnDiamondShip}}},
    /*  86 */ {{{1, E::ChampionDriverOnDiamondShipPlus}}},
    /*  87 */ {{{2, E::ChampionDriverOnDiamondShipPlus}}},
    /*  88 */ {{{3, E::ChampionDriverOnDiamondShipPlus}}},
    /*  89 */ {{{4, E::ChampionDriverOnDiamondShipPlus}}},
    /*  90 */ {{{1, E::ChampionBase}, {4, E::ChampionDriverOnDiamondShipPlus}}},
    /*  91 */ {{{1, E::ChampionDriverOnChampionShip}}},
    /*  92 */ {{{2, E::ChampionDriverOnChampionShip}}},
    /*  93 */ {{{3, E::ChampionDriverOnChampionShip}}},
    /*  94 */ {{{3, E::ChampionDriverOnChampionShip}, {3, E::ChampionDriverOnDiamondShip}}},
    /*  95 */
    {{{3, E::ChampionDriverOnChampionShip},
      {3, E::ChampionDriverOnDiamondShipPlus},
      {1, E::ChampionDriverOnDiamondShip}}},
    /*  96 */ {{{1, E::ChampionDriverOnChampionShipPlus}}},
    /*  97 */ {{{3, E::ChampionDriverOnChampionShipPlus}}},
    /*  98 */ {{{3, E::ChampionDriverOnChampionShipPlus}, {3, E::ChampionDriverOnChampionShip}}},
    /*  99 */ {{{6, E::ChampionDriverOnChampionShipPlus}}},
    /* 100 */ {{{1, E::FortifiedChampionBase}, {6, E::ChampionDriverOnChampionShipPlus}}},
};
// The table takes its length from its rows, so adding or removing one without changing kLevelCount
// stops the build here. With too few rows MakeLevels would index past the table; surplus rows
// would be flattened but belong to no level.
static_assert(std::size(kTable) == LevelsData::kLevelCount);

// Adds up all three runs, so level 40 gives 1 + 4 + 2 = 7. The sum is the level's enemy count and
// has to stay within the 1 to 9 that EnemiesFactory::GetPositions accepts; levels 28, 39 and 75
// already reach 9.
constexpr int RowLength(const Row& row) {
  int n = 0;
  for (const Group& g : row) n += g.count;
  return n;
}

// Has to be usable in a constant expression, because the result is the size of the array type that
// Flatten returns.
constexpr int TotalLength() {
  int n = 0;
  for (const Row& row : kTable) n += RowLength(row);
  return n;
}

// Every level's enemies one after another: the storage the levels view.
constexpr std::array<E, TotalLength()> Flatten() {
  // The braces give each element a value before the loops overwrite it. The size comes from the
  // same counts that drive the loops, so no filler value is left at the end.
  std::array<E, TotalLength()> flat{};
  // Runs on across rows instead of restarting: level 1 fills index 0, level 2 fills 1 and 2, level
  // 3 fills 3 to 5, and level 4 starts at 6.
  size_t at = 0;
  // The nesting keeps table order: rows first, then the runs of a row, then the repeats of a run.
  // An unused run adds nothing because its inner loop does not execute.
  for (const Row& row : kTable)
    for (const Group& g : row)
      for (int k = 0; k < g.count; ++k) flat[at++] = g.kind;
  return flat;
}

// The level views point into this array, so it needs static storage: a view of a local array would
// dangle once the function returned.
constexpr std::array<E, TotalLength()> kEnemies = Flatten();

// Repeats Flatten's walk, but only in whole-row steps, to find where each level begins.
constexpr std::array<LevelsData::LevelInfo, LevelsData::kLevelCount> MakeLevels() {
  std::array<LevelsData::LevelInfo, LevelsData::kLevelCount> levels{};
  size_t at = 0;
  for (size_t k = 0; k < levels.size(); ++k) {
    // For level 8 the seven rows before it add up to 18 and its own length is 3, so its view
    // covers elements 18 to 20: two of the Plus kind, then one plain.
    const size_t length = static_cast<size_t>(RowLength(kTable[k]));
    // The offset and length must lie within kEnemies. As this is evaluated during the build, a
    // mismatch is a compile error and not a bad view at run time.
    levels[k] = LevelsData::LevelInfo(std::span<const E>(kEnemies).subspan(at, length));
    at += length;
  }
  return levels;
}

// Indexed by the enum's numeric value, so the order must match EnemyType exactly: the five plain
// bases come first at 16 to 20, then the fortified ones at 21 to 25, unlike the alternating
// templates in EnemiesFactory. A missing entry would still compile and leave an empty name at the
// end, with later names shifted if it was dropped from the middle.
constexpr std::array<std::string_view, LevelsData::kEnemyTypeCount> kNames{
    "BronzeDriverOnBronzeShip",
    "BronzeDriverOnBronzeShipPlus",
    "SilverDriverOnBronzeShipPlus",
    "SilverDriverOnSilverShip",
    "SilverDriverOnSilverShipPlus",
    "GoldDriverOnSilverShipPlus",
    "GoldDriverOnGoldShip",
    "GoldDriverOnGoldShipPlus",
    "DiamondDriverOnGoldShip",
    "DiamondDriverOnGoldShipPlus",
    "DiamondDriverOnDiamondShip",
    "DiamondDriverOnDiamondShipPlus",
    "ChampionDriverOnDiamondShip",
    "ChampionDriverOnDiamondShipPlus",
    "ChampionDriverOnChampionShip",
    "ChampionDriverOnChampionShipPlus",
    "BronzeBase",
    "SilverBase",
    "GoldBase",
    "DiamondBase",
    "ChampionBase",
    "FortifiedBronzeBase",
    "FortifiedSilverBase",
    "FortifiedGoldBase",
    "FortifiedDiamondBase",
    "FortifiedChampionBase",
};

}  // namespace

// constinit forces the initialization to happen at compile time, so static initializers elsewhere
// can already read the levels, whatever order they run in.
constinit const std::array<LevelsData::LevelInfo, LevelsData::kLevelCount> LevelsData::Levels =
    MakeLevels();
// Each thread starts at the first level with its own copy, so LevelUp or DropLevel on one thread
// does not move the cursor of another.
thread_local int LevelsData::CurrentLevel = 0;

void LevelsData::LevelUp() {
  ++CurrentLevel;
  // Testing for equality is enough because the cursor only grows by one or returns to 0: from 99
  // it becomes 100 and wraps at once. Without this the index would run past the end of Levels.
  if (CurrentLevel == kLevelCount) CurrentLevel = 0;
}

std::string_view LevelsData::Name(EnemyType type) {
  const int value = static_cast<int>(type);
  // An enum variable can hold a number that has no enumerator, for example after a cast from an
  // integer, so both ends are checked before indexing.
  if (value < 0 || value >= kEnemyTypeCount) return {};
  // The view refers to a string literal, so it stays valid for the whole run and the caller has
  // nothing to free.
  return kNames[static_cast<size_t>(value)];
}

}  // namespace driftwing
