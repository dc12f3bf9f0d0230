// The upgrade enumerations, their texts in both languages, and the three
// ratings of a ship.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>

#include "engine/Scene.h"
#include "flow/StaticData.h"
#include "upgrades/ShipUpgrades.h"
#include "upgrades/UpgradeEnums.h"

namespace driftwing {
namespace {

using U = ShipUpgrades;
using Type = U::EnumType;

// One enumeration as written out by hand: count includes the value zero, and last is the name of
// the highest value.
struct EnumCase {
  Type type;
  const char* name;
  size_t count;
  const char* last;
};

TEST(UpgradeEnumsTest, EachEnumerationHasItsValuesAndLastValue) {
  constexpr EnumCase kEnums[] = {
      {Type::Shield, "Shield", 8, "S2000"},
      {Type::EngineSpeed, "EngineSpeed", 4, "Super"},
      {Type::EngineAcceleration, "EngineAcceleration", 5, "Ultra"},
      {Type::Control, "Control", 3, "SuperManeur"},
      {Type::Hull, "Hull", 3, "HullPlusExtra"},
      {Type::MainWeapon, "MainWeapon", 3, "Tripled"},
      {Type::MainWeaponDamage, "MainWeaponDamage", 8, "Ultra100"},
      {Type::MainWeaponRate, "MainWeaponRate", 4, "Super"},
      {Type::LeftWeapon, "LeftWeapon", 5, "RocketX16"},
      {Type::RightWeapon, "RightWeapon", 6, "LaserQuadraDamage"},
      {Type::EvasionMastery, "EvasionMastery", 11, "Level10"},
      {Type::ShieldRecharge, "ShieldRecharge", 7, "ImprovedRechargeRate6"},
      {Type::StarterMiniRocket, "StarterMiniRocket", 8, "ThreeRockets7"},
      {Type::StarterBomber, "StarterBomber", 8, "DamageX8_7"},
      {Type::StarterBackSideGunner, "StarterBackSideGunner", 8, "Gun9_7"},
      {Type::StarterShip, "StarterShip", 4, "SuperShield"},
  };
  for (const EnumCase& c : kEnums) {
    SCOPED_TRACE(c.name);
    const EnumInfo& info = GetEnumInfo(c.type);
    EXPECT_EQ(info.name, c.name);
    // An assert, because back() on an empty list would be undefined.
    ASSERT_EQ(info.values.size(), c.count);
    EXPECT_EQ(info.values.back().name, c.last);
    // The last value being one less than the count means that the numbers run from zero without
    // gaps: Shield has 8 values, so 7 is its last, and 8 and -1 are refused just below.
    EXPECT_EQ(LastEnumValue(c.type), static_cast<int32_t>(c.count) - 1);
    EXPECT_TRUE(IsEnumValue(c.type, 0));
    EXPECT_FALSE(IsEnumValue(c.type, static_cast<int32_t>(c.count)));
    EXPECT_FALSE(IsEnumValue(c.type, -1));
  }
  // A few values by their numbers, as the other tables use them.
  EXPECT_EQ(static_cast<int>(U::Shield::S2000), 7);
  EXPECT_EQ(static_cast<int>(U::RightWeapon::LaserLongerAction), 3);
  EXPECT_EQ(static_cast<int>(U::StarterBomber::YouCannotBeDamaged5), 5);
  EXPECT_EQ(static_cast<int>(U::StarterShip::Gunner), 2);
}

// Texts are read through a live StaticData, whose language the player switches.
class DescriptionTest : public ::testing::Test {
 protected:
  // The StaticData object is put into the scene before the scene is loaded; the tests then ask for
  // texts without passing it along.
  DescriptionTest() {
    data = &scene.CreateObject("StaticData").AddComponent<StaticData>();
    scene.Load();
  }
  // ChangeLanguage takes no target and only switches over, so it is called just when the language
  // differs. Calling it regardless would turn the wanted language off again.
  void Speak(StaticData::ELanguage language) {
    if (data->GetLanguage() != language) data->ChangeLanguage();
  }

  engine::Scene scene;
  StaticData* data = nullptr;
};

// One value with its full text in each language, compared character by character.
struct TextCase {
  Type type;
  int32_t value;
  const char* english;
  const char* russian;
};

TEST_F(DescriptionTest, TextsInBothLanguagesExactlyAsWritten) {
  // Spaces count as part of the text: the double space in the Russian shield lines, the one at the
  // end of the laser line and the one after a newline must all survive an edit of the table. Two
  // levels may share a text in one language only, as levels 2 and 3 of ShieldRecharge do in
  // English, so a text does not identify its level.
  constexpr TextCase kTexts[] = {
      {Type::Shield, 1, "X1.5 shield", "Мощность Щита Х1.5"},
      {Type::Shield, 4, "X8 shield", "Мощность Щита  Х8"},  // two spaces
      {Type::Shield, 7, "X20 shield", "Мощность Щита  Х20"},
      {Type::EngineAcceleration, 2, "High Acceleration Speed", "Супер Ускорение"},
      {Type::Hull, 1, "Super Hull Survive 1 crash",
       "Супер Броня\nПереживает 1 столкновение в раунд"},
      {Type::MainWeaponDamage, 7, "Super Ultra High GUN Damage",
       "Супер Ультра Высокий урон пулемета"},
      {Type::RightWeapon, 3, "Improved Laser Time", "Улучшенное время действия лазера "},
      {Type::ShieldRecharge, 2, "Better Time to Start Shield Recharge",
       "Уменьшенное время до перезарядки Щита"},
      {Type::ShieldRecharge, 3, "Better Time to Start Shield Recharge",
       "Супер Уменьшенное время до перезарядки Щита"},
      {Type::StarterBomber, 5, "You cannot be damage by you Bombs",
       "Вы больше не получаете урон от Ваших Бомб"},
      {Type::StarterBackSideGunner, 2, "Back-Side Gunner Double Gun",
       "Хвостовой стрелок\n Двойной пулемет"},  // the space after the newline
      {Type::StarterBackSideGunner, 7, "Back Side Triple X9 Gun", "Хвостовой стрелок\n Х9 пулемет"},
      {Type::StarterShip, 0, "Small Rocket Launcher\nFor Speeding Up Early Levels",
       "Мини-Ракетная установка\nДля ускорения начальных уровней"},
      {Type::StarterShip, 3, "Power Shield\nFor Very Beginners and Masters",
       "Мощные щиты\nДля Начинающих и для Мастеров"},
  };
  for (const TextCase& c : kTexts) {
    // Names the enumeration and the value in a failure, as the texts alone may not tell which row
    // it was.
    SCOPED_TRACE(std::string(GetEnumInfo(c.type).name) + " " + std::to_string(c.value));
    Speak(StaticData::ELanguage::English);
    EXPECT_EQ(U::GetEnumDescription(c.type, c.value), c.english);
    Speak(StaticData::ELanguage::Russian);  // read at the moment of the call
    EXPECT_EQ(U::GetEnumDescription(c.type, c.value), c.russian);
  }
}

TEST_F(DescriptionTest, AValueWithoutTextGivesItsNumberInEitherLanguage) {
  for (auto language : {StaticData::ELanguage::English, StaticData::ELanguage::Russian}) {
    Speak(language);
    // A starting level has no text of its own and is never offered as a pick, so its number is
    // returned as a string.
    EXPECT_EQ(U::GetEnumDescription(Type::Shield, 0), "0");
    // The starter lines have no text at level 1 either, only from level 2 on.
    EXPECT_EQ(U::GetEnumDescription(Type::StarterMiniRocket, 1), "1");
    EXPECT_EQ(U::GetEnumDescription(Type::StarterBomber, 1), "1");
    EXPECT_EQ(U::GetEnumDescription(Type::MainWeapon, 9), "9") << "outside the contract: no crash";
  }
}

TEST_F(DescriptionTest, EveryLevelAboveTheFirstHasTexts) {
  // The loop relies on the enumeration types being numbered from zero without gaps, with
  // StarterShip as the last.
  for (int t = 0; t <= static_cast<int>(Type::StarterShip); ++t) {
    const EnumInfo& info = GetEnumInfo(static_cast<Type>(t));
    SCOPED_TRACE(info.name);
    // A range check, which holds only while the three starter lines stand next to each other in
    // EnumType.
    const bool starterLine = t >= static_cast<int>(Type::StarterMiniRocket) &&
                             t <= static_cast<int>(Type::StarterBackSideGunner);
    for (size_t k = 0; k < info.values.size(); ++k) {
      // StarterShip has a text for each value, zero included. The starter lines have them from 2
      // and the other tracks from 1, so Shield 1 must have a text while StarterBomber 1 must not.
      // The comparison also fails on a text where none is expected.
      const bool expected = static_cast<Type>(t) == Type::StarterShip || k >= (starterLine ? 2 : 1);
      EXPECT_EQ(info.values[k].description.has_value(), expected) << info.values[k].name;
      if (expected) {
        EXPECT_FALSE(info.values[k].description->TextRu.empty());
      }
    }
  }
}

// Ratings: levels spread over the tracks of a rating to reach a sum.
class RatingTest : public ::testing::Test {
 protected:
  RatingTest() : up(scene.CreateObject("Ship").AddComponent<ShipUpgrades>()) {}
  // Fills the named tracks in order, each up to its last level, to `sum`.
  void Spread(int sum, std::initializer_list<const char*> tracks) {
    // Each named track is written, with 0 once the sum is used up, so nothing remains from the
    // case before. A sum of 8 over shield, hull, evasionMastery and shieldRecharge gives 7, 1, 0
    // and 0.
    for (const char* name : tracks) {
      for (const U::LevelField& field : U::LevelFields()) {
        if (field.name != name) continue;
        const int level = std::min(sum, static_cast<int>(LastEnumValue(field.type)));
        field.set(up, level);
        sum -= level;
      }
    }
    // A remainder means that the sum was never reached and the rating would be judged at a lower
    // one. ASSERT leaves only this helper, so the rating check still runs.
    ASSERT_EQ(sum, 0) << "more than the tracks hold";
  }

  engine::Scene scene;
  ShipUpgrades& up;
};

// A sum of levels and the rating it gives; how the sum is divided among the tracks is left to
// Spread.
struct RatingCase {
  int sum;
  const char* rating;
};

TEST_F(RatingTest, Survivability) {
  // The cases stand on both sides of each boundary: 7 and 8, 15 and 16, 24 and 25. The four tracks
  // hold 7 + 2 + 10 + 6 = 25 levels, so Champion needs every one of them at its end.
  constexpr RatingCase kCases[] = {{0, "Low"},   {7, "Low"},   {8, "Average"},  {15, "Average"},
                                   {16, "High"}, {24, "High"}, {25, "Champion"}};
  for (const RatingCase& c : kCases) {
    SCOPED_TRACE(c.sum);
    Spread(c.sum, {"shield", "hull", "evasionMastery", "shieldRecharge"});
    EXPECT_EQ(up.GetShieldDescription(), c.rating);
  }
}

TEST_F(RatingTest, DamageNeverLowWithTheTripleGun) {
  struct DamageCase {
    int sum;  // besides the main gun arrangement
    U::MainWeapon arrangement;
    const char* rating;
  };
  // The arrangement adds its own number to the sum, 1 for Doubled and 2 for Tripled. So 8 with
  // Doubled and 7 with Tripled both make 9, yet the first is Low and the second Average. High
  // begins at 14 + 2 = 16, and Champion needs the full 19 + 2 = 21.
  constexpr DamageCase kCases[] = {
      {0, U::MainWeapon::Basic, "Low"},         {8, U::MainWeapon::Doubled, "Low"},
      {9, U::MainWeapon::Doubled, "Average"},   {7, U::MainWeapon::Tripled, "Average"},
      {0, U::MainWeapon::Tripled, "Average"},   {14, U::MainWeapon::Doubled, "Average"},
      {14, U::MainWeapon::Tripled, "High"},     {18, U::MainWeapon::Tripled, "High"},
      {19, U::MainWeapon::Tripled, "Champion"},
  };
  for (const DamageCase& c : kCases) {
    SCOPED_TRACE(c.sum + static_cast<int>(c.arrangement));
    // Set directly, because the arrangement is not among the tracks given to Spread, which would
    // leave it from the case before.
    up.mainWeapon = c.arrangement;
    Spread(c.sum, {"mainWeaponRate", "leftWeapon", "rightWeapon", "mainWeaponDamage"});
    EXPECT_EQ(up.GetDamageDescription(), c.rating);
  }
}

TEST_F(RatingTest, Maneuverability) {
  // The boundaries lie between 3 and 4, 5 and 6, and 8 and 9. The three tracks hold 3 + 4 + 2 = 9
  // levels, so again only a full set makes a Champion.
  constexpr RatingCase kCases[] = {{3, "Low"},  {4, "Average"}, {5, "Average"},
                                   {6, "High"}, {8, "High"},    {9, "Champion"}};
  for (const RatingCase& c : kCases) {
    SCOPED_TRACE(c.sum);
    Spread(c.sum, {"engineSpeed", "engineAcceleration", "control"});
    EXPECT_EQ(up.GetManevrDescription(), c.rating);
  }
}

TEST_F(RatingTest, AFreshShipIsLowEverywhereAndStarterLinesCountInNoRating) {
  // A lambda, so that the ratings are worked out anew at each call and the second check sees the
  // raised starter levels.
  const auto ratings = [this] {
    return up.GetShieldDescription() + up.GetDamageDescription() + up.GetManevrDescription();
  };
  EXPECT_EQ(ratings(), "LowLowLow");
  // All three lines go to their last level, 21 levels in all, which would lift any of the ratings
  // if they were counted.
  up.starterMiniRocket = U::StarterMiniRocket::ThreeRockets7;
  up.starterBomber = U::StarterBomber::DamageX8_7;
  up.starterBackSideGunner = U::StarterBackSideGunner::Gun9_7;
  EXPECT_EQ(ratings(), "LowLowLow");
}

}  // namespace
}  // namespace driftwing
