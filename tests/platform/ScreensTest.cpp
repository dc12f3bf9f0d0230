// Every screen of the game as a phone shows it, rasterised with the game's
// font: each text fits its label's rect (a button's caption, its button) in
// both languages at 540 × 960, 720 × 1280 and 1080 × 2400, and in a very
// wide (3000 × 400) and a very tall (400 × 3000) window. The texts the
// code sets are all tried where they go: every tip, every starter ship and
// upgrade offer, every level's enemy list, the reward offers, the lives line
// up to 30 lives, the final messages. With DRIFTWING_SCREEN_PICTURES naming
// a folder, a PNG of each screen is written there, to be looked at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "controls/PlayerInput.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "engine/UiRect.h"
#include "flow/GameController.h"
#include "flow/RandomTip.h"
#include "flow/RewardOffers.h"
#include "flow/SimulatedAds.h"
#include "flow/StaticData.h"
#include "flow/WinLoseMenuContainer.h"
#include "levels/LevelsData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/ScenePicture.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/TextCache.h"
#include "scene/MainScene.h"
#include "upgrades/ShipUpgrades.h"
#include "upgrades/UpgradeEnums.h"

namespace driftwing {
namespace {

struct Phone {
  int width, height;
};
constexpr Phone kPhones[] = {{540, 960}, {720, 1280}, {1080, 2400}, {3000, 400}, {400, 3000}};
constexpr int kMostLivesShown = 30;

platform::sdl::WrapAlign Wrap(engine::TextAlign align) {
  switch (align) {
    case engine::TextAlign::Start: return platform::sdl::WrapAlign::Left;
    case engine::TextAlign::Center: return platform::sdl::WrapAlign::Center;
    case engine::TextAlign::End: return platform::sdl::WrapAlign::Right;
  }
  return platform::sdl::WrapAlign::Center;
}

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(libraries.Ok()) << libraries.Error();
    std::string error;
    text = platform::sdl::TextCache::Open(nullptr, platform::sdl::kDefaultFontPath, error);
    ASSERT_TRUE(text) << error;
    if (const char* folder = std::getenv("DRIFTWING_SCREEN_PICTURES")) pictures = folder;
  }

  // The main scene on `phone`, in `english` or Russian, after its first frames.
  void Build(const Phone& phone, bool english) {
    scene = std::make_unique<engine::Scene>();
    engine::Screen screen;
    screen.width = phone.width;
    screen.height = phone.height;
    scene->SetScreen(screen);
    gate = &BuildMainScene(*scene);
    Frames(1);
    if (english) Controller().ChangeLanguage();
    where = std::to_string(phone.width) + "x" + std::to_string(phone.height) +
            (english ? "-en" : "-ru");
  }
  void TearDown() override {
    if (scene) scene->SetPlatform(nullptr);
  }
  void Frames(int n) { platform::headless::RunHeadless(*scene, n, &headless, gate); }
  GameController& Controller() { return *GameController::i; }
  engine::TextLabel& Label(const char* object) {
    return *scene->Find(object)->GetComponent<engine::TextLabel>();
  }

  // Whether `label`'s text, wrapped at its rect's width, fits the rect.
  void ExpectFits(const engine::TextLabel& label, const std::string& screenName) {
    const engine::Screen& screen = scene->GetScreen();
    const engine::PixelRect rect = label.Rect().Resolve(screen);
    const int size = static_cast<int>(std::lround(label.FontSize() * engine::UiScale(screen)));
    const int wrap = std::max(1, static_cast<int>(std::floor(rect.size.x)));
    const platform::sdl::TextTexture picture =
        text->Get(label.Identity(), label.Text(), size, wrap, Wrap(label.HorizontalAlign()));
    EXPECT_TRUE(picture.width <= std::ceil(rect.size.x) && picture.height <= std::ceil(rect.size.y))
        << where << ", " << screenName << ": \"" << label.Text() << "\" on "
        << label.Object().Name() << " takes " << picture.width << " x " << picture.height
        << " pixels of " << rect.size.x << " x " << rect.size.y;
  }
  // Every text shown now, and a picture of the screen when asked for.
  void ExpectScreenFits(const std::string& screenName) {
    for (const engine::TextLabel* label : scene->FindAll<engine::TextLabel>())
      if (!label->Text().empty()) ExpectFits(*label, screenName);
    if (pictures.empty()) return;
    std::string error;
    const std::string path = pictures + "/" + screenName + "-" + where + ".png";
    EXPECT_TRUE(platform::sdl::WriteScenePicture(scene->RecordNow(), scene->GetScreen().width,
                                                 scene->GetScreen().height, path,
                                                 platform::sdl::kDefaultFontPath, error))
        << error;
  }
  // `label` with each of `texts` in turn.
  template <class Texts>
  void ExpectEachFits(engine::TextLabel& label, const Texts& texts, const std::string& what) {
    const std::string shown = label.Text();
    for (const auto& t : texts) {
      label.SetText(t);
      ExpectFits(label, what);
    }
    label.SetText(shown);
  }

  void MainMenuAndTutorial(bool english);
  void ShipMenus(bool english);
  void Results();
  void Endings();

  platform::sdl::SdlLibraries libraries{false};
  std::unique_ptr<platform::sdl::TextCache> text;
  platform::headless::HeadlessPlatform headless;
  std::unique_ptr<engine::Scene> scene;
  engine::FrameGate* gate = nullptr;  // the scene's, which a video holds
  std::string pictures, where;
};

void ScreensTest::MainMenuAndTutorial(bool english) {
  ExpectScreenFits("main-menu");
  std::vector<std::string> tips;
  for (const BilingualText& tip : kTips) tips.emplace_back(english ? tip.english : tip.russian);
  ExpectEachFits(Label("RandomTip"), tips, "tips");
  Controller().ShowTutorial();
  for (size_t page = 1; page <= kTutorialPageCount; ++page) {
    Frames(1);
    ExpectScreenFits("tutorial-" + std::to_string(page));
    Controller().NextTutorial();
  }
}

void ScreensTest::ShipMenus(bool english) {
  Controller().StartNewGame();
  Frames(1);
  ExpectScreenFits("ship-selection");
  // Every offer's text on the upgrade button: each level of each track.
  Controller().SelectShip(static_cast<int>(ShipUpgrades::StarterShip::MiniRocket));
  Frames(1);
  ExpectScreenFits("gameplay");
  Controller().ShowUpgradeMenu();
  Frames(1);
  ExpectScreenFits("upgrade-menu");
  std::vector<std::string> offers{english ? "+2 Lives" : "+2 Жизни"};
  for (const ShipUpgrades::LevelField& field : ShipUpgrades::LevelFields())
    for (int32_t v = 0; v <= LastEnumValue(field.type); ++v)
      offers.push_back(ShipUpgrades::GetEnumDescription(field.type, v));
  ExpectEachFits(Label("Upgrade1TextCaption"), offers, "upgrade offers");
}

void ScreensTest::Results() {
  // The longest level line, the most lives the line holds.
  StaticData::i->AddLives(kMostLivesShown - StaticData::i->GetLives());
  for (int k = 1; k < LevelsData::kLevelCount; ++k) LevelsData::LevelUp();
  Controller().ShowGamePlay();
  Frames(1);
  ExpectScreenFits("gameplay-level-100");
  // Fewer than 3 lives, and the ads ready: the offer shows.
  StaticData::i->AddLives(1 - StaticData::i->GetLives());
  Controller().ShowWinLoseMenu(false);
  Frames(SimulatedAds::kReadyFrames);
  auto& results = *scene->Find("WinLoseMenuContainer")->GetComponent<WinLoseMenuContainer>();
  int draws = 0;
  do {  // until this showing makes an offer
    Controller().ShowWinLoseMenu(false);
    Frames(1);
  } while (!results.canShowAdvButton && ++draws < 100);
  ExpectScreenFits("results-lost");
  std::vector<std::string> captions;
  for (const RewardOffer& offer : kRewardOffers)
    captions.push_back(BilingualText{offer.english, offer.russian}.Now());
  ExpectEachFits(Label("AdvButtonText"), captions, "reward offers");
  // Every level's enemy list, and every count of lives up to the most.
  std::vector<std::string> lists, lives;
  for (int index = 0; index < LevelsData::kLevelCount; ++index) {
    LevelsData::LevelUp();
    results.Show(true);
    lists.push_back(results.Enemies->Text());
  }
  for (int n = 1; n <= kMostLivesShown; ++n) {
    StaticData::i->AddLives(n - StaticData::i->GetLives());
    results.RefreshLives();
    lives.push_back(results.Life->Text());
  }
  ExpectEachFits(*results.Enemies, lists, "enemy lists");
  ExpectEachFits(*results.Life, lives, "lives");
  // The ship at its best: the longest ratings.
  auto& upgrades = *Controller().GetPlayer()->Object().GetComponent<ShipUpgrades>();
  for (const ShipUpgrades::LevelField& field : ShipUpgrades::LevelFields())
    field.set(upgrades, LastEnumValue(field.type));
  Controller().ShowWinLoseMenu(true);
  Frames(1);
  ExpectScreenFits("results-won");
}

void ScreensTest::Endings() {
  Controller().ShowLostAllLIvesOrWonTheGame(false);
  Frames(1);
  ExpectScreenFits("final-lost");
  Controller().ShowLostAllLIvesOrWonTheGame(true);
  Frames(1);
  ExpectScreenFits("final-won");
}

TEST_F(ScreensTest, EveryTextFitsOnThreePhonesInBothLanguages) {
  for (const Phone& phone : kPhones) {
    for (bool english : {false, true}) {
      SCOPED_TRACE(std::to_string(phone.width) + (english ? " English" : " Russian"));
      Build(phone, english);
      MainMenuAndTutorial(english);
      ShipMenus(english);
      Results();
      Endings();
    }
  }
}

}  // namespace
}  // namespace driftwing
