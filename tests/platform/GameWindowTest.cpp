// The real window and loop, on SDL's dummy video driver (no display),
// painted by the software canvas, fed synthetic events and run by a clock
// the test moves by hand.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "drive/Bot.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "engine/TextLabel.h"
#include "engine/UiEventSystem.h"
#include "flow/Adv.h"
#include "flow/GameController.h"
#include "flow/SimulatedAds.h"
#include "flow/StaticData.h"
#include "flow/WinLoseMenuContainer.h"
#include "levels/LevelsData.h"
#include "platform/FramePacer.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlLibraries.h"
#include "scene/MainScene.h"
#include "tests/platform/PictureStats.h"
#include "tests/platform/SdlEvents.h"

namespace {

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    libraries = std::make_unique<platform::sdl::SdlLibraries>(true);
    if (!libraries->Ok()) GTEST_SKIP() << "no offscreen video driver: " << libraries->Error();
    platform::sdl::WindowSettings settings;
    settings.gate = &driftwing::BuildMainScene(scene);
    settings.pausedText = [this] { return pausedText; };
    settings.clock = [this] { return now; };
    settings.standIn = standIn;
    window = std::make_unique<platform::sdl::GameWindow>(scene, settings);
    ASSERT_EQ(window->Open(), "");
    window->Start();
  }
  void TearDown() override {
    window.reset();
    scene.SetPlatform(nullptr);
    libraries.reset();
    unsetenv("SDL_RENDER_DRIVER");
  }

  void Push(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->Window());
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  }
  void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(window->Window());
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  void PushApp(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
  // One pass of the loop, `nanos` after the last.
  bool Step(int64_t nanos = kFrame) {
    now += nanos;
    return window->Step();
  }
  // A left click on the button, through the window's own mouse events.
  void Click(const std::string& name) {
    for (const engine::Button* b : engine::UiEventSystem::PressableButtons(scene)) {
      if (b->Object().Name() != name) continue;
      const glm::vec2 at = b->Rect().Resolve(scene.GetScreen()).Center();
      Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, at);
      Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, at);
      Play(2);  // the frame that takes the press, and the one that shows its screen
      return;
    }
    ADD_FAILURE() << "no press reaches " << name;
  }
  void Mouse(Uint32 type, Uint8 button, glm::vec2 at) {
    testsupport::PushMouseButton(window->Window(), type, button, at);
  }
  // Passes of the loop until `frames` more frames have run, up to four a
  // pass (a picture each is most of the time).
  void Play(int frames) {
    const uint64_t end = scene.FrameCount() + static_cast<uint64_t>(frames);
    while (scene.FrameCount() < end)
      ASSERT_TRUE(Step(std::min<int64_t>(4, end - scene.FrameCount()) * kFrame));
  }
  // The ink in the middle band of the window, where the veil's word goes.
  int64_t BandInk() const {
    SDL_Surface* shown = SDL_GetWindowSurface(window->Window());
    const SDL_Rect band{0, shown->h * 2 / 5, shown->w, shown->h / 5};
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, band.w, band.h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_BlitSurface(shown, &band, cut, nullptr);
    const int64_t ink = testing_support::Measure(cut, 160).ink;
    SDL_FreeSurface(cut);
    return ink;
  }
  double Brightness() const {
    return testing_support::Measure(SDL_GetWindowSurface(window->Window())).meanLuma;
  }

  static constexpr int64_t kFrame = platform::FramePacer::kNanosPerSecond / 60;
  engine::StandIn* standIn = nullptr;  // who plays instead of the window's input, if anyone
  int64_t now = 0;
  std::string pausedText = "Пауза";  // what the program hands the veil
  std::unique_ptr<platform::sdl::SdlLibraries> libraries;
  engine::Scene scene;
  std::unique_ptr<platform::sdl::GameWindow> window;
};

TEST_F(GameWindowTest, ShowsTheMenuAtTheDefaultPortraitSize) {
  ASSERT_TRUE(window->Step());
  EXPECT_EQ(scene.FrameCount(), 1u);
  EXPECT_EQ(window->Presented(), 1u);
  EXPECT_EQ(scene.GetScreen().width, 540);
  EXPECT_EQ(scene.GetScreen().height, 960);
  const testing_support::PictureStats shown =
      testing_support::Measure(SDL_GetWindowSurface(window->Window()));
  EXPECT_GT(shown.inkFraction, 0.01);
}

TEST_F(GameWindowTest, RunsTheFramesItsClockAsksFor) {
  window->Step();  // frame 0 is due at once
  EXPECT_EQ(scene.FrameCount(), 1u);
  Step(kFrame / 2);
  EXPECT_EQ(scene.FrameCount(), 1u);
  Step(kFrame / 2);
  EXPECT_EQ(scene.FrameCount(), 2u);
  Step(platform::FramePacer::kNanosPerSecond);  // a stall: four frames, the rest dropped
  EXPECT_EQ(scene.FrameCount(), 6u);
}

TEST_F(GameWindowTest, LosingFocusPausesUnderAVeilUntilFocusReturns) {
  window->Step();
  const double playing = Brightness();
  Push(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  EXPECT_TRUE(window->Paused());
  const uint64_t frozen = scene.FrameCount();
  for (int k = 0; k < 5; ++k) Step(platform::FramePacer::kNanosPerSecond);
  EXPECT_EQ(scene.FrameCount(), frozen);
  EXPECT_LT(Brightness(), playing * 0.7);  // the veil dims the picture

  Push(SDL_WINDOWEVENT_FOCUS_GAINED);
  Step(10 * platform::FramePacer::kNanosPerSecond);
  EXPECT_FALSE(window->Paused());
  // Play goes on at once, without making up the paused time.
  EXPECT_EQ(scene.FrameCount(), frozen + 1);
  EXPECT_NEAR(Brightness(), playing, playing * 0.05);
}

// The owner's hold (a page held sideways) is one more reason to pause: the
// game stands still while either it or a lost focus holds, and goes on,
// without making up the time, only once both have ended.
TEST_F(GameWindowTest, TheOwnersHoldPausesBesideLostFocusUntilBothEnd) {
  window->Step();
  window->Hold(true);
  Step();
  EXPECT_TRUE(window->Paused());
  const uint64_t frozen = scene.FrameCount();
  Push(SDL_WINDOWEVENT_FOCUS_LOST);
  Step(platform::FramePacer::kNanosPerSecond);
  window->Hold(false);
  Step(platform::FramePacer::kNanosPerSecond);
  EXPECT_TRUE(window->Paused()) << "focus is still away";
  EXPECT_EQ(scene.FrameCount(), frozen);

  window->Hold(true);
  Push(SDL_WINDOWEVENT_FOCUS_GAINED);
  Step(platform::FramePacer::kNanosPerSecond);
  EXPECT_TRUE(window->Paused()) << "still held";
  EXPECT_EQ(scene.FrameCount(), frozen);
  window->Hold(false);
  Step(0);  // at once, not making up the held time
  EXPECT_FALSE(window->Paused());
  EXPECT_EQ(scene.FrameCount(), frozen + 1);
}

// Whatever pauses the game (focus lost, iconified, the app in the
// background) pauses the rewarded video with it: its countdown stands still
// however long the pause, and once play goes on the video finishes and grants
// its lives, on the same results screen of the same level.
TEST_F(GameWindowTest, APauseDuringTheRewardedVideoHoldsItsCountdownAndKeepsTheReward) {
  struct Row {
    const char* what;
    Uint32 pause, resume;  // app events, or window events under SDL_WINDOWEVENT
    Uint8 windowPause, windowResume;
  } rows[] = {
      {"focus lost", SDL_WINDOWEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST,
       SDL_WINDOWEVENT_FOCUS_GAINED},
      {"iconified", SDL_WINDOWEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED,
       SDL_WINDOWEVENT_RESTORED},
      {"in the background", SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND, 0, 0},
  };
  const auto send = [this](Uint32 type, Uint8 windowEvent) {
    if (type == SDL_WINDOWEVENT) return Push(windowEvent);
    PushApp(type);
  };
  const auto& ads = dynamic_cast<const driftwing::SimulatedAds&>(*scene.Ads());
  driftwing::GameController& controller = *driftwing::GameController::i;
  driftwing::StaticData& data = *driftwing::StaticData::i;
  Step();
  Click("StartButton");
  Click("Ship1Text");
  Play(driftwing::SimulatedAds::kReadyFrames);
  const int level = driftwing::LevelsData::GetLevel();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A death with 2 lives left, and a draw that offers a video.
    data.AddLives(2 - data.GetLives());
    auto& results = *controller.WinLoseMenuContainer->GetComponent<driftwing::WinLoseMenuContainer>();
    for (uint64_t seed = 1; seed < 100; ++seed) {
      scene.Random().Seed(seed);
      controller.ShowWinLoseMenu(false);
      Play(1);
      if (results.AdvButton->ActiveSelf()) break;
    }
    ASSERT_TRUE(results.AdvButton->ActiveSelf());
    const int reward = controller.adv->reward;
    Click("AdvButton");
    ASSERT_TRUE(ads.IsShowing());
    Play(60);
    const engine::TextLabel& countdown = *scene.Find("AdCountdown")->GetComponent<engine::TextLabel>();
    const std::string shown = countdown.Text();

    send(row.pause, row.windowPause);
    for (int k = 0; k < 30; ++k) Step(platform::FramePacer::kNanosPerSecond);
    EXPECT_TRUE(window->Paused());
    EXPECT_TRUE(ads.IsShowing()) << "the video outlasts a pause longer than itself";
    EXPECT_EQ(countdown.Text(), shown);

    send(row.resume, row.windowResume);
    Play(15 * 60);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(data.GetLives(), 2 + reward);
    const std::vector<const char*> shownScreens = controller.ShownScreens();
    ASSERT_EQ(shownScreens.size(), 1u);
    EXPECT_STREQ(shownScreens[0], "WinLoseMenuContainer");
    EXPECT_EQ(driftwing::LevelsData::GetLevel(), level);
  }
}

// Focus lost in a fight: the fight stands still, and a turn held as focus
// went (the button let go in another window) does not go on afterwards.
TEST_F(GameWindowTest, FocusLostInAFightFreezesItAndLetsGoOfTheTurn) {
  Step();
  Click("StartButton");
  Click("Ship1Text");
  Play(30);
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, {400, 600});
  Play(10);
  EXPECT_TRUE(scene.GetInput().MouseHeld(1));
  Push(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  const uint64_t frozen = engine::StateHasher::OfScene(scene);
  for (int k = 0; k < 5; ++k) Step(platform::FramePacer::kNanosPerSecond);
  EXPECT_EQ(engine::StateHasher::OfScene(scene), frozen);

  Push(SDL_WINDOWEVENT_FOCUS_GAINED);
  Play(2);
  EXPECT_FALSE(scene.GetInput().MouseHeld(1));
}

// A paused game is still; drawing it again and again only burns a core.
TEST_F(GameWindowTest, APausedGameDrawsOnlyWhenTheWindowAsks) {
  struct Row {
    const char* what;
    Uint32 type;           // 0: no event
    Uint8 windowEvent;     // for SDL_WINDOWEVENT
    uint64_t presented;    // pictures over the row's three passes
    bool paused;
  } rows[] = {
      {"playing: every pass", 0, 0, 3, false},
      {"focus lost: the veil once", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, 1, true},
      {"exposed: once more", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, 1, true},
      {"resized: once more", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, 1, true},
      {"iconified: nothing", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, 0, true},
      {"exposed while iconified: nothing", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, 0, true},
      {"restored, focus still away: the veil", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, 1,
       true},
      {"focus back: every pass", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, 3, false},
      {"iconified with focus: nothing", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, 0, true},
      {"restored: every pass", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, 3, false},
      {"in the background: nothing", SDL_APP_WILLENTERBACKGROUND, 0, 0, true},
      {"exposed in the background: nothing", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, 0, true},
      {"back in the foreground: every pass", SDL_APP_DIDENTERFOREGROUND, 0, 3, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.type == SDL_WINDOWEVENT) Push(row.windowEvent);
    if (row.type != 0 && row.type != SDL_WINDOWEVENT) PushApp(row.type);
    const uint64_t before = window->Presented();
    for (int pass = 0; pass < 3; ++pass) ASSERT_TRUE(Step());
    EXPECT_EQ(window->Presented() - before, row.presented);
    EXPECT_EQ(window->Paused(), row.paused);
  }
}

// The back-end knows no language: the veil carries the word it is handed.
TEST_F(GameWindowTest, TheVeilWritesTheWordItIsHanded) {
  pausedText = "";
  Push(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  const int64_t veilAlone = BandInk();
  pausedText = "Пауза";
  Push(SDL_WINDOWEVENT_EXPOSED);
  Step();
  EXPECT_GT(BandInk(), veilAlone + 500);
}

// Regression: the page's hint over a phone held sideways let the faint
// pause word show through it. Held by its owner, the veil has no word, also
// while focus is lost too; released, the word is back.
TEST_F(GameWindowTest, TheOwnersHoldShowsTheVeilWithoutTheWord) {
  pausedText = "";
  Push(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  const int64_t veilAlone = BandInk();
  pausedText = "Пауза";
  window->Hold(true);
  Push(SDL_WINDOWEVENT_EXPOSED);
  Step();
  EXPECT_LT(BandInk(), veilAlone + 100);
  window->Hold(false);
  Push(SDL_WINDOWEVENT_EXPOSED);
  Step();
  EXPECT_GT(BandInk(), veilAlone + 500) << "focus still lost: the word again";
}

TEST_F(GameWindowTest, F11TogglesFullscreen) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(window->Window());
  key.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&key);
  window->Step();
  EXPECT_TRUE(SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_PushEvent(&key);
  window->Step();
  EXPECT_FALSE(SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The bot in the window: it steers and presses, the window's keys pass through.
class BotWindowTest : public GameWindowTest {
 protected:
  BotWindowTest() { standIn = &bot; }
  driftwing::Bot bot;
};

// Regression: with the bot playing, Escape did not quit and k took no shot.
// And the shot went into the user's home: it goes into the test program's
// own data folder.
TEST_F(BotWindowTest, TheBotSteersAndPressesWhileTheWindowsKeysStillWork) {
  const char* data = std::getenv("XDG_DATA_HOME");
  ASSERT_NE(data, nullptr) << "the test program gives its tests a data folder of their own";
  PushKey(SDL_KEYDOWN, SDLK_k);
  PushKey(SDL_KEYDOWN, SDLK_LEFT);
  ASSERT_TRUE(window->Step());  // frame 0, due at once
  EXPECT_TRUE(scene.GetInput().KeyDown(engine::Key::K));
#ifndef __EMSCRIPTEN__  // the web build's data folder is SDL's in memory, and it writes no PNG
  const std::filesystem::path shots = std::filesystem::path(data) / "driftwing" / "screenshots";
  ASSERT_TRUE(std::filesystem::is_directory(shots)) << shots;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shots), {}), 1) << "k took one shot";
#endif
  EXPECT_FALSE(scene.GetInput().MouseHeld(0)) << "steering is the bot's, not the arrow key's";
  Play(bot.pressPeriodFrames);
  EXPECT_TRUE(scene.Find("Ship1Text")->ActiveInScene()) << "the bot pressed start";
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  PushKey(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_FALSE(Step()) << "Escape on the ship choice quits the game";
}

TEST_F(GameWindowTest, ClosingTheWindowEndsTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->Step());
}

}  // namespace
