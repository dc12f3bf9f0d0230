/*
 * Fills the results labels once a showing, then keeps the lives line and the ad button current.
 * ShowOffer leaves its outcome in canShowAdvButton, and a drawn reward in adv; OnFrame joins that
 * flag with the video's readiness. The level line and the enemy list read the index in LevelsData,
 * which must already be that of the level to be played next when Show runs.
 */
#include "flow/WinLoseMenuContainer.h"

#include <utility>
#include <vector>

#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "flow/Adv.h"
#include "flow/BilingualText.h"
#include "flow/LevelOfLevels.h"
#include "flow/RewardOffers.h"
#include "flow/StaticData.h"
#include "levels/LevelsData.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing {
namespace {

constexpr BilingualText kWon{"Won", "Победа"};
constexpr BilingualText kLost{"Lost", "Поражение"};
constexpr const char* kWonColor = "31EE00FF";
constexpr const char* kLostColor = "EE5100FF";
constexpr BilingualText kNextLevel{"Next level ", "След. уровень "};
constexpr BilingualText kLevel{"Level ", "Уровень "};
constexpr BilingualText kEnemies{"Enemies: ", "Противники: "};
constexpr BilingualText kLives{"Your LIVES:\n ", "Ваши Жизни:\n "};

// The ship line's pieces, exactly as shown (some line breaks take a space
// after them, some do not).
struct ShipLine {
  const char* damage;  // the heading, then the damage rating's name
  const char* survivability;
  const char* maneuverability;
};
constexpr ShipLine kShipEnglish{
    "Your Ship: \n Damage: ", "\n Survivability: ", "\nManeuverability: "};
constexpr ShipLine kShipRussian{"Ваш корабль: \n Урон: ", "\n Выживаемость: ", "\nМаневренность: "};

// The ratings' Russian words.
constexpr std::pair<std::string_view, const char*> kRatingsRu[] = {
    {"Champion", "Чемпионский ур."},
    {"High", "Высокий ур."},
    {"Average", "Средний ур."},
    {"Low", "Слабый ур."},
};

bool English() { return StaticData::LanguageNow() == StaticData::ELanguage::English; }

// The English rating names double as lookup keys; a name with no row in the table is shown as it
// is, even in Russian.
std::string Rating(const std::string& rating) {
  if (English()) return rating;
  for (const auto& [word, russian] : kRatingsRu)
    if (rating == word) return russian;
  return rating;
}

// Plain ranges do not depend on the locale and are defined for negative char values, unlike
// std::isupper.
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

void WinLoseMenuContainer::OnCreate() {
  engine::RequireLink(*this, WinLose, "WinLose (set by the scene)");
  engine::RequireLink(*this, Level, "Level (set by the scene)");
  engine::RequireLink(*this, Enemies, "Enemies (set by the scene)");
  engine::RequireLink(*this, Life, "Life (set by the scene)");
  engine::RequireLink(*this, Ship, "Ship (set by the scene)");
  engine::RequireLink(*this, PlayerUpgrades, "PlayerUpgrades (set by the scene)");
  engine::RequireLink(*this, AdvButton, "AdvButton (set by the scene)");
  engine::RequireLink(*this, adv, "adv (set by the scene)");
}

void WinLoseMenuContainer::Show(bool isWon) {
  if (!IsEnabled()) return;  // switched off: wired wrong, reported on creation
  ShowOffer();
  WinLose->SetText((isWon ? kWon : kLost).Now());
  WinLose->SetColor(HexRGBAToColor(isWon ? kWonColor : kLostColor));
  // The index counts from 0 and the label from 1: index 4 is passed on as 5.
  Level->SetText((isWon ? kNextLevel : kLevel).Now() + LevelOfLevels(LevelsData::GetLevel() + 1));
  const ShipLine& line = English() ? kShipEnglish : kShipRussian;
  Ship->SetText(line.damage + Rating(PlayerUpgrades->GetDamageDescription()) + line.survivability +
                Rating(PlayerUpgrades->GetShieldDescription()) + line.maneuverability +
                Rating(PlayerUpgrades->GetManevrDescription()));
  ShowEnemies();
  RefreshLives();
}

void WinLoseMenuContainer::ShowOffer() {
  const int lives = StaticData::i ? StaticData::i->GetLives() : 0;
  // Returning before the draw means that the scene's random sequence advances here only when lives
  // are low. adv->reward stays as it was.
  if (lives >= kRewardOfferBelowLives) {
    AdvButton->SetActive(false);
    canShowAdvButton = false;
    return;
  }
  const int r = GetScene().Random().Range(0, kRewardDrawEnd);
  AdvButton->SetActive(true);
  canShowAdvButton = true;
  if (const RewardOffer* offer = RewardOfferFor(r)) {
    if (engine::TextLabel* caption = AdvButton->GetComponentInChildren<engine::TextLabel>(true))
      caption->SetText(BilingualText{offer->english, offer->russian}.Now());
    adv->reward = offer->lives;
    return;
  }
  // A draw may match no offer: the button switched on above is hidden again, and the reward left
  // by an earlier showing is overwritten.
  AdvButton->SetActive(false);
  canShowAdvButton = false;
  adv->reward = kNoOfferReward;
}

void WinLoseMenuContainer::ShowEnemies() {
  const int index = LevelsData::GetLevel();
  // An index past the last level has no entry in Levels, so the list is hidden instead of read out
  // of bounds.
  if (index >= LevelsData::kLevelCount) {
    Enemies->Object().SetActive(false);
    return;
  }
  // An earlier showing may have hidden the object.
  Enemies->Object().SetActive(true);
  Enemies->SetText(kEnemies.Now() +
                   EnemyLines(LevelsData::Levels[static_cast<size_t>(index)].enemies));
}

std::string WinLoseMenuContainer::EnemyLines(std::span<const LevelsData::EnemyType> enemies) {
  // One group a kind, in the order each kind first occurs, with its count.
  std::vector<std::pair<LevelsData::EnemyType, int>> groups;
  for (LevelsData::EnemyType kind : enemies) {
    // A linear search over a vector keeps the order of first occurrence, which a sorted map would
    // lose. Kinds X, Y, X give the groups (X, 2) and (Y, 1).
    auto found = groups.begin();
    while (found != groups.end() && found->first != kind) ++found;
    if (found == groups.end()) {
      groups.emplace_back(kind, 1);
    } else {
      ++found->second;
    }
  }
  std::string lines;
  // Each line opens with its own break, so the list starts below the heading, and no enemies give
  // an empty string.
  for (const auto& [kind, count] : groups)
    lines += "\n [" + std::to_string(count) + "] " + SplitCamelCase(LevelsData::Name(kind));
  return lines;
}

void WinLoseMenuContainer::OnFrame(float /*dt*/) {
  // The video can become ready after Show, and SetCanShowAdvButtonFalse only clears the flag, so
  // the button itself is switched here.
  AdvButton->SetActive(canShowAdvButton && adv->IsRewardedVideoReady());
  RefreshLives();
}

void WinLoseMenuContainer::RefreshLives() {
  std::string stars;
  const int lives = StaticData::i ? StaticData::i->GetLives() : 0;
  // The count can fall below 0, as RemoveOneLive has no floor; then no star is added.
  for (int k = 0; k < lives; ++k) stars += "* ";
  // Drops the last space: 3 lives give "* * *". The test matters because pop_back on an empty
  // string is undefined.
  if (!stars.empty()) stars.pop_back();
  Life->SetText(kLives.Now() + stars);
}

std::string WinLoseMenuContainer::SplitCamelCase(std::string_view s) {
  std::string words;
  // The header has no step, so each branch advances k itself. "HP2Base" becomes "H P Base": a
  // capital with no small letters after it is a word of its own, and the digit is dropped.
  for (size_t k = 0; k < s.size();) {
    if (!IsCapital(s[k])) {
      ++k;
      continue;
    }
    size_t end = k + 1;
    while (end < s.size() && IsSmall(s[end])) ++end;
    if (!words.empty()) words += ' ';
    words.append(s.substr(k, end - k));
    k = end;
  }
  return words;
}

void WinLoseMenuContainer::HashState(engine::StateHasher& hasher) const {
  // The flag is the one plain value this class holds; its other fields are links to other objects.
  hasher.Add(canShowAdvButton);
}

}  // namespace driftwing
