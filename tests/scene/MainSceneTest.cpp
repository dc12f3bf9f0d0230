// The main scene's skeleton, run headless: its groups, what the first menu
// shows, and its buttons.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "combat/Arena.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "engine/UiEventSystem.h"
#include "flow/GameController.h"
#include "flow/SessionNames.h"
#include "flow/StaticData.h"
#include "levels/LevelsData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "scene/Background.h"
#include "scene/MainScene.h"
#include "scene/Sounds.h"
#include "upgrades/Loadout.h"
#include "upgrades/ShipUpgrades.h"

namespace {

class MainSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen screen;
    screen.width = 720;
    screen.height = 1280;
    scene.SetScreen(screen);
    driftwing::LevelsData::DropLevel();
    driftwing::BuildMainScene(scene);
    platform::headless::RunHeadless(scene, 1, &platform);
  }
  void TearDown() override { scene.SetPlatform(nullptr); }

  // The object named `name` anywhere, active or not.
  static engine::SceneObject* Named(engine::SceneObject& o, const std::string& name) {
    if (o.Name() == name) return &o;
    for (size_t i = 0; i < o.ChildCount(); ++i)
      if (engine::SceneObject* found = Named(o.Child(i), name)) return found;
    return nullptr;
  }
  engine::SceneObject* Named(const std::string& name) {
    for (size_t i = 0; i < scene.RootCount(); ++i)
      if (engine::SceneObject* found = Named(scene.Root(i), name)) return found;
    return nullptr;
  }

  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
};

TEST_F(MainSceneTest, HasEveryScreenGroupAndOnlyTheMainMenuShows) {
  for (const char* name : {"MainMenuContainer", "BulletsContainer"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Named(name));
    EXPECT_TRUE(Named(name)->ActiveInScene());
  }
  for (const char* name :
       {"Player", "EnemiesContainer", "UpgradeMenuContainer", "WinLoseMenuContainer",
        "LostAllLIvesOrWonTheGameContainer", "SelectShipMenuContainer", "TutorialContainer"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Named(name));
    EXPECT_FALSE(Named(name)->ActiveInScene());
  }
}

// Code finds these by name (the controller, the bot, the monkey, the page,
// the scripts): a builder that names one differently breaks them at run time.
TEST_F(MainSceneTest, BuildsEveryObjectThatIsLookedUpByName) {
  for (const char* name : driftwing::kLookedUpNames) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Named(name));
  }
  for (const driftwing::GameController::Group& group : driftwing::GameController::Groups()) {
    SCOPED_TRACE(group.name);
    EXPECT_EQ(Named(group.name), (driftwing::GameController::i.Get()->*group.field).Get());
  }
}

// The tutorial's pages reach the controller as references, in their order.
TEST_F(MainSceneTest, TheControllerHoldsTheTutorialsPagesInOrder) {
  const driftwing::GameController& controller = *driftwing::GameController::i;
  for (size_t k = 0; k < driftwing::kTutorialPageCount; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(controller.TutorialPages[k]);
    EXPECT_EQ(controller.TutorialPages[k]->Name(), "Step" + std::to_string(k + 1));
  }
  EXPECT_EQ(controller.TutorialNextButton.Get(), Named(driftwing::kTutorialNextButtonName));
}

TEST_F(MainSceneTest, TheFirstMenuShowsItsCaptionsInRussian) {
  for (const char* caption : {"Играть", "Обучение", "Language: RU", "Звуки: Вкл", "Выход"})
    EXPECT_TRUE(scene.Record().Shows(caption)) << caption;
  struct Label {
    const char* object;
    const char* text;
  } labels[] = {{"StartButtonText", "Играть"},
                {"TutorialButtonText", "Обучение"},
                {"LanguageButtonText", "Language: RU"},
                {"SoundButtonText", "Звуки: Вкл"},
                {"ExitButtonText", "Выход"}};
  for (const Label& l : labels) {
    SCOPED_TRACE(l.object);
    engine::SceneObject* o = scene.Find(l.object);
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->GetComponent<engine::TextLabel>());
    EXPECT_EQ(o->GetComponent<engine::TextLabel>()->Text(), l.text);
  }
  ASSERT_TRUE(scene.Find("RandomTip"));
  EXPECT_EQ(
      scene.Find("RandomTip")->GetComponent<engine::TextLabel>()->Text().rfind("Подсказка:", 0),
      0u);
}

TEST_F(MainSceneTest, EachMenuButtonTakesPressesAtItsOwnCaption) {
  for (const char* name :
       {"StartButton", "TutorialButton", "LanguageButton", "SoundButton", "ExitButton"}) {
    SCOPED_TRACE(name);
    auto* button = scene.Find(name)->GetComponent<engine::Button>();
    ASSERT_TRUE(button);
    const glm::vec2 center = button->Rect().Resolve(scene.GetScreen()).Center();
    EXPECT_EQ(engine::UiEventSystem::PressTarget(scene, center), button);
  }
}

// The start button holds the controller by a safe reference: with the
// controller gone, a press does nothing and says so.
TEST_F(MainSceneTest, StartAfterTheControllerIsGoneDoesNothingAndSaysSo) {
  scene.Destroy(*scene.Find("GameController"));
  scene.RunFrame();
  auto* start = scene.Find("StartButton")->GetComponent<engine::Button>();
  ASSERT_TRUE(start);
  scene.Log().Clear();
  start->Press();
  EXPECT_TRUE(Named("MainMenuContainer")->ActiveInScene());
  EXPECT_FALSE(Named("SelectShipMenuContainer")->ActiveInScene());
  EXPECT_TRUE(scene.Log().Contains(engine::LogLevel::Warning, "StartButton: its target is gone"));
}

TEST(MainSceneLoadoutTest, TheCommandLinesLoadoutIsOnThePlayersShipFromTheStart) {
  driftwing::Loadout loadout;
  ASSERT_EQ(driftwing::ParseLoadout("Gunner", {"all=max"}, loadout), "");
  engine::Scene scene;
  platform::headless::HeadlessPlatform platform;
  driftwing::BuildMainScene(scene, loadout);
  platform::headless::RunHeadless(scene, 1, &platform);
  const driftwing::ShipUpgrades* upgrades = nullptr;
  for (size_t k = 0; k < scene.RootCount(); ++k)
    if (scene.Root(k).Name() == "Player")
      upgrades = scene.Root(k).GetComponent<driftwing::ShipUpgrades>();
  ASSERT_TRUE(upgrades);
  EXPECT_EQ(upgrades->starterBackSideGunner,
            driftwing::ShipUpgrades::StarterBackSideGunner::Gun9_7);
  EXPECT_TRUE(upgrades->mainWeaponFirePoint3->ActiveSelf());
  EXPECT_TRUE(upgrades->Engines.back()->ActiveSelf());
  scene.SetPlatform(nullptr);
}

TEST_F(MainSceneTest, TheCameraShowsTheWholeStarField) {
  const engine::Camera* camera = engine::Camera::Main(scene);
  ASSERT_TRUE(camera);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), driftwing::kBackgroundHeight / 2);
  ASSERT_TRUE(scene.Find("BulletsContainer"));
  ASSERT_TRUE(Named("EnemiesContainer"));
}

// The arena's edges are marked end to end on any screen, the widest
// picture's (8192 × 16) and the tallest's too: the top and bottom strips
// reach past the sides, and the side strips run the height less 0.1 at
// each end.
TEST(WallsTest, TheWallsMarkTheWholeArenaOnAnyScreen) {
  const struct {
    int width, height;
  } screens[] = {{540, 960}, {3000, 400}, {400, 3000}, {8192, 16}, {16, 8192}};
  for (const auto& size : screens) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    platform::headless::HeadlessPlatform platform;
    engine::Scene scene;
    engine::Screen screen;
    screen.width = size.width;
    screen.height = size.height;
    scene.SetScreen(screen);
    driftwing::BuildMainScene(scene);
    platform::headless::RunHeadless(scene, 1, &platform);
    const std::optional<driftwing::ArenaHalfSize> arena = driftwing::ArenaOf(scene);
    ASSERT_TRUE(arena);
    for (const char* across : {"TopWall", "BottomWall"})
      EXPECT_GT(scene.Find(across)->GetTransform().LocalScale().y, 2 * arena->hw) << across;
    for (const char* side : {"LeftWall", "RightWall"})
      EXPECT_FLOAT_EQ(scene.Find(side)->GetTransform().LocalScale().y, 2 * arena->hh - 0.2f)
          << side;
    scene.SetPlatform(nullptr);
  }
}

// The debug start: a new game at the level asked for, after the first
// menu, built by the factory with its base first at the middle of the far row.
TEST(StartAtLevelTest, OpensOnGameplayWithTheLevelBuilt) {
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  driftwing::BuildMainScene(scene, {}, 100);
  platform::headless::RunHeadless(scene, 2, &platform);
  EXPECT_EQ(driftwing::LevelsData::GetLevel(), 99);
  EXPECT_EQ(scene.Find("MainMenuContainer"), nullptr);
  engine::SceneObject* enemies = scene.Find("EnemiesContainer");
  ASSERT_TRUE(enemies);
  ASSERT_EQ(enemies->ChildCount(), 7u);
  EXPECT_EQ(enemies->Child(0).Name(), "FortifiedChampionBase");
  EXPECT_EQ(enemies->Child(0).GetTransform().Position(), glm::vec3(0, 2.1f, 0));
  for (size_t k = 1; k < 7; ++k) EXPECT_TRUE(enemies->Child(k).ActiveInScene()) << k;
  EXPECT_TRUE(scene.Record().Shows("Уровень 100 / 100     Жизни: 5"));
  scene.SetPlatform(nullptr);
}

TEST(SoundsTest, ClipsAreSynthesizedAudibleAndNeverClipped) {
  const driftwing::sounds::GameSounds& s = driftwing::sounds::Sounds();
  for (const engine::AudioClipPtr& clip : {s.click, s.shot, s.explosion, s.gameLoop, s.shieldHit,
                                           s.hit, s.baseDestroyed, s.levelWon, s.levelLost}) {
    ASSERT_TRUE(clip);
    SCOPED_TRACE(clip->Name());
    EXPECT_GT(clip->Seconds(), 0.02);
    // The length known before synthesis is the length synthesized.
    EXPECT_EQ(clip->Samples().size(), clip->Length());
    int peak = 0;
    for (int16_t v : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 4000);  // the shot is quiet, and still heard
    EXPECT_LT(peak, 32767);
  }
  // The loop joins itself without a click: its ends meet near silence.
  EXPECT_LT(std::abs(s.gameLoop->Samples().back() - s.gameLoop->Samples().front()), 500);
}

}  // namespace

// The tutorial speaks to the device in hand: on a touch screen its first
// page names the screen's halves and no keyboard, on the desktop both; and
// in either, its second page warns that ramming an enemy destroys the ship.
TEST(TutorialTextTest, TheFirstPageNamesTheControlsOfTheDeviceInHand) {
  struct Row {
    bool touch;
    bool english;
    const char* halves;
    const char* keyboard;
    bool keyboardShown;
    const char* ramming;
  } rows[] = {
      {true, true, "left half of the screen", "keyboard", false, "rams an enemy"},
      {true, false, "левую половину экрана", "клавиатуре", false, "таранит противника"},
      {false, true, "left half of the screen", "keyboard", true, "rams an enemy"},
      {false, false, "левую половину экрана", "клавиатуре", true, "таранит противника"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.touch ? "touch" : "desktop") + (row.english ? ", English" : ", Russian"));
    platform::headless::HeadlessPlatform platform;
    platform.SetTouchScreen(row.touch);
    engine::Scene scene;
    driftwing::LevelsData::DropLevel();
    driftwing::BuildMainScene(scene);
    platform::headless::RunHeadless(scene, 1, &platform);
    if ((driftwing::StaticData::LanguageNow() == driftwing::StaticData::ELanguage::English) != row.english)
      driftwing::StaticData::i->ChangeLanguage();
    const auto page = [&] {
      platform::headless::RunHeadless(scene, 1, &platform);
      std::string shown;
      const engine::FrameRecord& picture = scene.Record();
      for (uint32_t k = 0; k < picture.TextCount(); ++k) shown += picture.Text(k).text + "\n";
      return shown;
    };
    driftwing::GameController::i->ShowTutorial();
    const std::string first = page();
    EXPECT_NE(first.find(row.halves), std::string::npos) << first;
    EXPECT_EQ(first.find(row.keyboard) != std::string::npos, row.keyboardShown) << first;
    driftwing::GameController::i->NextTutorial();
    const std::string second = page();
    EXPECT_NE(second.find(row.ramming), std::string::npos) << second;
    scene.SetPlatform(nullptr);
  }
}
