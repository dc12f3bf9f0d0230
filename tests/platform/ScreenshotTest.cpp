// Pictures of the main scene's skeleton written as PNG files off-screen, as
// `driftwing --screenshot` does.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/ScenePicture.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/TextCache.h"
#include "scene/MainScene.h"
#include "tests/platform/PictureStats.h"

namespace fs = std::filesystem;

namespace {

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(libraries.Ok()) << libraries.Error();
    folder =
        fs::temp_directory_path() /
        ("driftwing-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The skeleton after one frame on a width × height screen.
  void Build(engine::Scene& scene, int width, int height) {
    engine::Screen screen;
    screen.width = width;
    screen.height = height;
    scene.SetScreen(screen);
    driftwing::BuildMainScene(scene);
    platform::headless::RunHeadless(scene, 1, &headless);
  }

  platform::sdl::SdlLibraries libraries{false};
  platform::headless::HeadlessPlatform headless;
  fs::path folder;
};

TEST_F(ScreenshotTest, TheSkeletonIsWrittenAtTheAskedSizeAndIsNotBlank) {
  struct Size {
    int w, h;
  } sizes[] = {{360, 640}, {720, 1280}, {600, 600}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine::Scene scene;
    Build(scene, s.w, s.h);
    const fs::path file = folder / "shot.png";
    std::string error;
    ASSERT_TRUE(platform::sdl::WriteScenePicture(scene.RecordNow(), s.w, s.h, file.string(),
                                                 platform::sdl::kDefaultFontPath, error))
        << error;
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_TRUE(picture) << IMG_GetError();
    const testing_support::PictureStats stats = testing_support::Measure(picture);
    SDL_FreeSurface(picture);
    EXPECT_EQ(stats.width, s.w);
    EXPECT_EQ(stats.height, s.h);
    // Dark space with bright captions, frames and stars: mostly dark, some
    // ink, many colours (antialiased text and glows).
    EXPECT_LT(stats.meanLuma, 60.0);
    EXPECT_GT(stats.inkFraction, 0.01);
    EXPECT_LT(stats.inkFraction, 0.5);
    EXPECT_GT(stats.distinctColours, 200u);
  }
}

// The GPU path (SDL_RenderGeometry and textures, here on SDL's software
// renderer) and the software canvas must draw the same picture.
TEST_F(ScreenshotTest, TheSdlRendererAndTheSoftwareCanvasDrawAlike) {
  constexpr int kW = 360, kH = 640;
  engine::Scene scene;
  Build(scene, kW, kH);
  std::string error;
  auto canvas =
      platform::sdl::OffscreenRenderer::Create(kW, kH, platform::sdl::kDefaultFontPath, error);
  ASSERT_TRUE(canvas) << error;
  canvas->Render(scene.RecordNow());
  const testing_support::PictureStats painted = testing_support::Measure(canvas->Surface());

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer) << SDL_GetError();
  {
    auto text = platform::sdl::TextCache::Open(renderer, platform::sdl::kDefaultFontPath, error);
    ASSERT_TRUE(text) << error;
    platform::sdl::SceneRenderer sdl(renderer, *text);
    sdl.Draw(scene.RecordNow(), kW, kH);
    SDL_RenderFlush(renderer);
  }
  const testing_support::PictureStats drawn = testing_support::Measure(surface);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);

  // The two rasterise edges a little differently (SDL snaps corners to its
  // own grid, and its software blending loses the faintest glows), so the
  // pictures agree in what they hold, not pixel for pixel: a missing kind of
  // shape or all the text would be far outside these margins.
  EXPECT_NEAR(drawn.meanLuma, painted.meanLuma, painted.meanLuma * 0.2);
  EXPECT_NEAR(static_cast<double>(drawn.ink), static_cast<double>(painted.ink), painted.ink * 0.25);
}

// It used to be written without the label, and the program said "wrote".
TEST_F(ScreenshotTest, APictureWithALabelThatCannotBeDrawnIsAnErrorAndNoFile) {
  engine::Scene scene;
  Build(scene, 360, 640);
  // A line of thousands of glyphs at the largest size: more than SDL_ttf
  // will rasterise.
  scene.CreateObject("huge").AddComponent<engine::TextLabel>(
      std::string(4000, 'W'), engine::UiRect{{0.5f, 0.5f}, {0, 0}, {1e7f, 1000}}, 2000.0f);
  const fs::path file = folder / "shot.png";
  std::string error;
  EXPECT_FALSE(platform::sdl::WriteScenePicture(scene.RecordNow(), 360, 640, file.string(),
                                                platform::sdl::kDefaultFontPath, error));
  EXPECT_NE(error.find("cannot draw " + file.string() + ": cannot render the text"),
            std::string::npos)
      << error;
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ScreenshotTest, AnUnwritableFileIsAnErrorAndNoFile) {
  engine::Scene scene;
  Build(scene, 360, 640);
  const fs::path file = folder / "missing-folder" / "shot.png";
  std::string error;
  EXPECT_FALSE(platform::sdl::WriteScenePicture(scene.RecordNow(), 360, 640, file.string(),
                                                platform::sdl::kDefaultFontPath, error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
