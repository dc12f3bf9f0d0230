// The real window and loop, on SDL's dummy video driver (no display),
// painted by the software canvas and fed synthetic events.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Scene.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlLibraries.h"
#include "scene/MainScene.h"
#include "tests/platform/PictureStats.h"

namespace {

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    libraries = std::make_unique<platform::sdl::SdlLibraries>(true);
    if (!libraries->Ok()) GTEST_SKIP() << "no offscreen video driver: " << libraries->Error();
    driftwing::BuildMainScene(scene);
    window = std::make_unique<platform::sdl::GameWindow>(scene, platform::sdl::WindowSettings{});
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
  double Brightness() const {
    return testing_support::Measure(SDL_GetWindowSurface(window->Window())).meanLuma;
  }

  std::unique_ptr<platform::sdl::SdlLibraries> libraries;
  engine::Scene scene;
  std::unique_ptr<platform::sdl::GameWindow> window;
};

TEST_F(GameWindowTest, ShowsTheMenuAtTheDefaultPortraitSize) {
  ASSERT_TRUE(window->Step());
  EXPECT_GE(scene.FrameCount(), 1u);
  EXPECT_EQ(scene.GetScreen().width, 540);
  EXPECT_EQ(scene.GetScreen().height, 960);
  const testing_support::PictureStats shown =
      testing_support::Measure(SDL_GetWindowSurface(window->Window()));
  EXPECT_GT(shown.inkFraction, 0.01);
}

TEST_F(GameWindowTest, LosingFocusPausesUnderAVeilUntilFocusReturns) {
  window->Step();
  const double playing = Brightness();
  Push(SDL_WINDOWEVENT_FOCUS_LOST);
  window->Step();
  EXPECT_TRUE(window->Paused());
  const uint64_t frozen = scene.FrameCount();
  for (int k = 0; k < 5; ++k) window->Step();
  EXPECT_EQ(scene.FrameCount(), frozen);
  EXPECT_LT(Brightness(), playing * 0.7);  // the veil dims the picture

  Push(SDL_WINDOWEVENT_FOCUS_GAINED);
  window->Step();
  EXPECT_FALSE(window->Paused());
  // Play goes on at once, without making up the paused time.
  EXPECT_GE(scene.FrameCount(), frozen + 1);
  EXPECT_LE(scene.FrameCount(), frozen + 2);
  EXPECT_NEAR(Brightness(), playing, playing * 0.05);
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

TEST_F(GameWindowTest, ClosingTheWindowEndsTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->Step());
}

}  // namespace
