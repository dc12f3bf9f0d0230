// The screenshot tool on the SDL back-end: "k" or TakeHiResShot saves one
// 720 x 1280 PNG per frame under the data folder's screenshots folder (made
// when missing), named with the local time to the second and numbered
// when that name is taken, never replacing a file; a file that cannot be
// written is a warning naming it, with no success line.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/PrintableText.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlPlatform.h"
#include "view/ScreenshotTaker.h"

namespace fs = std::filesystem;

namespace {

// The SDL platform with its data folder and clock of the test's choosing.
class TestPlatform : public platform::sdl::SdlPlatform {
 public:
  TestPlatform() : SdlPlatform(platform::sdl::kDefaultFontPath, false) {}
  // Both overrides read the public fields at each call, so a test can move the data folder or the
  // clock between two shots without building a new platform.
  std::string DataFolder() const override { return folder; }
  engine::LocalDateTime LocalTime() const override { return time; }

  std::string folder;
  engine::LocalDateTime time{2024, 3, 7, 9, 5, 2};
};

class ScreenshotTakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(libraries.Ok()) << libraries.Error();
    root = fs::temp_directory_path() /
           ("driftwing-taker-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    platform.folder = (root / "data").string();
    scene.SetPlatform(&platform);
    scene.CreateObject("MainCamera").AddComponent<engine::Camera>(5.0f);
    auto square = std::make_shared<engine::VectorArt>();
    square->paths.push_back(
        {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {1, 1, 1, 1}, true, true});
    scene.CreateObject("Block").AddComponent<engine::SpriteRenderer>(square, glm::vec2(2),
                                                                     engine::Color{1, 1, 1, 1});
    taker = &scene.CreateObject("ScreenshotTaker").AddComponent<driftwing::ScreenshotTaker>();
    scene.Load();
    scene.Log().Clear();
  }
  void TearDown() override {
    scene.SetPlatform(nullptr);
    fs::remove_all(root);
  }
  std::string Name() const {
    return driftwing::ScreenshotTaker::ScreenShotName(platform, 720, 1280);
  }
  size_t FilesIn(const fs::path& folder) const {
    if (!fs::exists(folder)) return 0;
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
  }
  void PressK() {
    engine::Input input;
    input.keyDown[static_cast<int>(engine::Key::K)] = true;
    scene.SetInput(input);
    scene.RunFrame();
    scene.SetInput({});
  }
  bool Succeeded() { return scene.Log().Contains(engine::LogLevel::Info, "Took screenshot"); }

  // Members are destroyed in reverse order, so the scene goes before the platform it points to,
  // and the SDL libraries go last.
  platform::sdl::SdlLibraries libraries{false};
  TestPlatform platform;
  fs::path root;
  engine::Scene scene;
  driftwing::ScreenshotTaker* taker = nullptr;
};

// Regression: the name carried the milliseconds ("..._09-05-02-040.png"),
// not the form the game has always had.
TEST_F(ScreenshotTakerTest, TheNameHasTheDataFolderTheSizeAndTheLocalTime) {
  EXPECT_EQ(Name(), platform.folder + "/screenshots/screen_720x1280_2024-03-07_09-05-02.png");
  platform.time = {1999, 12, 31, 23, 59, 58};
  EXPECT_EQ(driftwing::ScreenshotTaker::ScreenShotName(platform, 16, 9),
            platform.folder + "/screenshots/screen_16x9_1999-12-31_23-59-58.png");
  EXPECT_EQ(driftwing::ScreenshotTaker::NumberedName("a/s_1x1_t.png", 1), "a/s_1x1_t.png");
  EXPECT_EQ(driftwing::ScreenshotTaker::NumberedName("a/s_1x1_t.png", 12), "a/s_1x1_t_12.png");
}

TEST_F(ScreenshotTakerTest, KeyKSavesAShotOfTheCameraIntoAFolderMadeForIt) {
  scene.RunFrame();
  EXPECT_FALSE(fs::exists(root / "data")) << "nothing before it is asked for";
  PressK();
  ASSERT_TRUE(fs::exists(Name()));
  EXPECT_TRUE(scene.Log().Contains(engine::LogLevel::Info, "Took screenshot to: " + Name()));
  SDL_Surface* picture = IMG_Load(Name().c_str());
  ASSERT_TRUE(picture) << IMG_GetError();
  EXPECT_EQ(picture->w, 720);
  EXPECT_EQ(picture->h, 1280);
  // The white block, 2 of the 10 units of height across, in the middle.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB888, 0);
  const auto pixel = [rgb](int x, int y) {
    return static_cast<const uint32_t*>(rgb->pixels)[y * rgb->pitch / 4 + x] & 0xFFFFFFu;
  };
  EXPECT_EQ(pixel(360, 640), 0xFFFFFFu);
  EXPECT_NE(pixel(360, 640 + 200), 0xFFFFFFu);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(picture);
}

// Regression: shots within one second shared a name, and each replaced the
// last while its "Took" line stayed. The counter comes only when the plain
// name is taken.
TEST_F(ScreenshotTakerTest, RequestsInOneFrameMakeOneShotAndEveryShotKeepsItsOwnFile) {
  const auto shots = [this] {
    std::vector<std::string> names;
    for (const engine::LogEntry& e : scene.Log().Entries())
      if (e.message.rfind("Took screenshot to: ", 0) == 0)
        names.push_back(e.message.substr(std::string("Took screenshot to: ").size()));
    return names;
  };
  taker->TakeHiResShot();
  taker->TakeHiResShot();
  PressK();
  EXPECT_EQ(shots().size(), 1u);
  scene.RunFrame();
  EXPECT_EQ(shots().size(), 1u) << "a request is used up by its shot";
  // Two more at the very same time, one of another program's name-sake
  // already there: every shot names a file of its own, and none is replaced.
  std::ofstream(driftwing::ScreenshotTaker::NumberedName(Name(), 3)) << "someone else's";
  taker->TakeHiResShot();
  scene.RunFrame();
  PressK();
  const std::vector<std::string> expected{Name(),
                                          driftwing::ScreenshotTaker::NumberedName(Name(), 2),
                                          driftwing::ScreenshotTaker::NumberedName(Name(), 4)};
  EXPECT_EQ(shots(), expected);
  for (const std::string& name : expected)
    EXPECT_TRUE(fs::is_regular_file(name) && fs::file_size(name) > 1000) << name;
  EXPECT_EQ(FilesIn(fs::path(Name()).parent_path()), 4u);
  std::ifstream other(driftwing::ScreenshotTaker::NumberedName(Name(), 3));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "someone else's");
  // The next second's shot has its plain name again.
  platform.time.second = 3;
  PressK();
  EXPECT_EQ(shots().back(),
            platform.folder + "/screenshots/screen_720x1280_2024-03-07_09-05-03.png");
}

TEST_F(ScreenshotTakerTest, AFileThatCannotBeWrittenIsAWarningNamingItAndNoSuccess) {
  {
    SCOPED_TRACE("the data folder is a file");
    std::ofstream(platform.folder) << "not a folder";
    PressK();
    EXPECT_TRUE(scene.Log().Contains(engine::LogLevel::Warning, "cannot write " + Name()));
    EXPECT_FALSE(Succeeded());
    EXPECT_FALSE(fs::exists(Name()));
    fs::remove(platform.folder);
  }
  {
    SCOPED_TRACE("a folder stands where the file would go: the next name is taken");
    scene.Log().Clear();
    fs::create_directories(Name());
    PressK();
    const std::string next = driftwing::ScreenshotTaker::NumberedName(Name(), 2);
    EXPECT_TRUE(scene.Log().Contains(engine::LogLevel::Info, "Took screenshot to: " + next));
    EXPECT_TRUE(fs::is_regular_file(next));
    EXPECT_TRUE(fs::is_directory(Name()));
    fs::remove(next);
  }
  {
    SCOPED_TRACE("a back-end that draws no pictures");
    scene.Log().Clear();
    struct NoPictures : engine::Platform {
      std::string DataFolder() const override { return folder; }
      engine::LocalDateTime LocalTime() const override { return time; }
      std::string folder;
      engine::LocalDateTime time;
    } blind;
    blind.folder = platform.folder;
    blind.time = platform.time;
    scene.SetPlatform(&blind);
    PressK();
    const std::string next = driftwing::ScreenshotTaker::NumberedName(Name(), 2);
    EXPECT_TRUE(scene.Log().Contains(engine::LogLevel::Warning,
                                     "cannot write " + next + ": this back-end draws no pictures"));
    EXPECT_FALSE(Succeeded());
    EXPECT_FALSE(fs::exists(next)) << "the name it had taken is given back";
    scene.SetPlatform(&platform);
  }
  {
    SCOPED_TRACE("a back-end with no data folder (headless)");
    scene.Log().Clear();
    engine::Platform none;
    scene.SetPlatform(&none);
    const fs::path here = fs::current_path();
    fs::current_path(root);
    PressK();
    EXPECT_TRUE(scene.Log().Contains(engine::LogLevel::Warning, "no data folder"));
    EXPECT_FALSE(Succeeded());
    EXPECT_FALSE(fs::exists(root / "screenshots")) << "nothing made anywhere";
    fs::current_path(here);
    scene.SetPlatform(&platform);
  }
}

// Regression: a data folder named with control bytes (XDG_DATA_HOME is the
// user's to set) reached the terminal raw in "Took screenshot to:" and in
// the warning that there is no per-user data folder.
TEST_F(ScreenshotTakerTest, AFolderNamedWithControlBytesIsShownEscaped) {
  const auto raw = [](const std::string& message) {
    return message.find('\x1b') != std::string::npos || message.find('\x07') != std::string::npos;
  };
  platform.folder = (root / "data\x1b]0;pwned\x07").string();
  PressK();
  ASSERT_TRUE(fs::exists(Name()));
  EXPECT_TRUE(scene.Log().Contains(engine::LogLevel::Info,
                                   "Took screenshot to: " + engine::PrintableName(Name())));
  EXPECT_TRUE(scene.Log().Contains(engine::LogLevel::Info, "data\\x1b]0;pwned\\x07/"));
  for (const engine::LogEntry& e : scene.Log().Entries()) EXPECT_FALSE(raw(e.message)) << e.message;

  // SDL's own data folder under a file, so that it cannot be made: the
  // back-end says so in the process's log.
  engine::Log::Process().Clear();
  const fs::path blocker = root / "file\x1b[2J";
  std::ofstream(blocker) << "not a folder";
  const char* was = std::getenv("XDG_DATA_HOME");
  const std::string before = was ? was : "";
  setenv("XDG_DATA_HOME", (blocker / "data").c_str(), 1);
  const std::string folder =
      platform::sdl::SdlPlatform(platform::sdl::kDefaultFontPath, false).DataFolder();
  if (was)
    setenv("XDG_DATA_HOME", before.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(folder, ".");
  EXPECT_TRUE(
      engine::Log::Process().Contains(engine::LogLevel::Warning, "no per-user data folder"));
  EXPECT_TRUE(engine::Log::Process().Contains(engine::LogLevel::Warning, "file\\x1b[2J"));
  for (const engine::LogEntry& e : engine::Log::Process().Entries())
    EXPECT_FALSE(raw(e.message)) << e.message;
}

}  // namespace
