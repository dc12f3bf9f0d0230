// The session data: one instance, lives without bounds, the language toggle.

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "flow/StaticData.h"

namespace driftwing {
namespace {

using Language = StaticData::ELanguage;

// The instance is static, but it goes with its scene. A scene per test therefore gives each one a
// first instance with the starting values.
class StaticDataTest : public ::testing::Test {
 protected:
  StaticDataTest() {
    data = &scene.CreateObject("StaticData").AddComponent<StaticData>();
    scene.Load();
  }
  engine::Scene scene;
  StaticData* data = nullptr;
};

TEST_F(StaticDataTest, TheFirstInstanceIsTheOneAndSurvivesLoads) {
  EXPECT_EQ(StaticData::i.Get(), data);
  EXPECT_TRUE(data->Object().SurvivesLoads());
  EXPECT_TRUE(data->IsSoundOn);
  EXPECT_EQ(data->AdvValue, 0);
  EXPECT_EQ(data->GetLives(), 5);
  EXPECT_EQ(data->GetLanguage(), Language::English);
}

TEST_F(StaticDataTest, ASecondInstanceRemovesItselfAndLeavesTheFirst) {
  engine::SceneObject& other = scene.CreateObject("StaticData2");
  other.AddComponent<StaticData>();
  scene.RunFrame();
  // Only the component is gone; the object that carried it stays, which is why it can still be
  // asked.
  EXPECT_EQ(other.GetComponent<StaticData>(), nullptr);
  EXPECT_EQ(StaticData::i.Get(), data);
}

TEST_F(StaticDataTest, LivesHaveNoBoundsEitherWay) {
  data->AddLives(2);
  data->AddLives(100);
  // 5 at the start, plus 2 and 100, is 107: no upper limit cuts it. Below, six losses from 5 give
  // -1, with no stop at 0.
  EXPECT_EQ(data->GetLives(), 107);
  data->ResetLives();
  for (int k = 0; k < 6; ++k) data->RemoveOneLive();
  EXPECT_EQ(data->GetLives(), -1);
  data->ResetLives();
  EXPECT_EQ(data->GetLives(), 5);
}

TEST_F(StaticDataTest, TwoLanguageChangesGiveBackTheFirst) {
  data->ChangeLanguage();
  EXPECT_EQ(data->GetLanguage(), Language::Russian);
  EXPECT_EQ(StaticData::LanguageNow(), Language::Russian);
  data->ChangeLanguage();
  EXPECT_EQ(data->GetLanguage(), Language::English);
}

// Makes its own scene instead of using the fixture's, because the scene has to end inside the
// test. The inner block ends it; after that the static pointer reads as empty and LanguageNow
// answers without an instance.
TEST(StaticDataLifetimeTest, TheInstanceGoesWithItsSceneAndTextsFallBackToEnglish) {
  {
    engine::Scene scene;
    scene.CreateObject("StaticData").AddComponent<StaticData>().ChangeLanguage();
    scene.Load();
    ASSERT_TRUE(StaticData::i);
    EXPECT_EQ(StaticData::LanguageNow(), Language::Russian);
  }
  EXPECT_FALSE(StaticData::i);
  EXPECT_EQ(StaticData::LanguageNow(), Language::English);
}

}  // namespace
}  // namespace driftwing
