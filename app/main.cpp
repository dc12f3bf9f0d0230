// driftwing: the game's program. Parses the command line, builds the main
// scene and runs it on the chosen back-end: a window (the default), headless
// (a JSON report), or one off-screen picture written as a PNG.

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "platform/sdl/WindowSettings.h"
#include "platform/sdl/ScenePicture.h"
#include "platform/sdl/SdlLibraries.h"
#include "flow/Bot.h"
#include "flow/SceneDump.h"
#include "flow/Script.h"
#include "flow/ScriptPlayer.h"
#include "scene/MainScene.h"

namespace {

constexpr int kRuntimeError = 1;
constexpr int kUsageError = 2;
constexpr int kScriptFailed = 3;  // a command the game could not carry out
constexpr int64_t kHeadlessFrames = 600;
constexpr int64_t kScreenshotFrames = 1;
constexpr int kMinPictureSide = 16, kMaxPictureSide = 8192;
constexpr size_t kMaxScriptBytes = size_t{16} << 20;  // far beyond any script a person writes
constexpr const char* kUsage =
    "usage: driftwing [--frames N] [--seed S] [--bot]\n"
    "       driftwing --headless [--frames N] [--seed S] [--bot]\n"
    "       driftwing --headless --script FILE [--seed S]\n"
    "       driftwing --screenshot FILE [--frames N] [--size WxH] [--seed S] [--bot]\n"
    "       driftwing --help | --version\n";

struct Options {
  bool headless = false;
  bool bot = false;
  std::string screenshot;
  std::string script;  // headless: replay this file's commands
  int64_t frames = -1;  // -1: the mode's default
  uint64_t seed = 1;
  int width = 720, height = 1280;  // of a screenshot
};

// "WxH" with each side in range; empty when it is fine, else the complaint.
std::string ParseSize(const std::string& text, Options& options) {
  static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return "--size must look like 720x1280";
  const int w = std::stoi(m[1]), h = std::stoi(m[2]);
  if (w < kMinPictureSide || h < kMinPictureSide || w > kMaxPictureSide || h > kMaxPictureSide)
    return "--size sides must be between 16 and 8192 pixels";
  options.width = w;
  options.height = h;
  return {};
}

// Seeds the game and builds the main scene, with the bot as its input
// source when asked (it outlives the scene: declared first).
void BuildGame(engine::Scene& scene, const Options& options, driftwing::Bot& bot) {
  engine::Random::Seed(options.seed);
  if (options.bot) scene.SetInputSource(&bot);
  driftwing::BuildMainScene(scene);
}

void PrintReport(const platform::headless::RunStats& stats, const Options& options) {
  nlohmann::json report = {
      {"frames", stats.frames},           {"sim_seconds", stats.simSeconds},
      {"wall_seconds", stats.wallSeconds}, {"objects", stats.objects},
      {"objects_peak", stats.objectsPeak}, {"seed", options.seed},
  };
  std::cout << report.dump() << std::endl;
}

int RunHeadless(const Options& options) {
  driftwing::Bot bot;
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  BuildGame(scene, options, bot);
  const int64_t frames = options.frames < 0 ? kHeadlessFrames : options.frames;
  PrintReport(platform::headless::RunHeadless(scene, frames, &platform), options);
  return 0;
}

// The whole file (at most kMaxScriptBytes), or false with the reason in `error`.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  char buffer[4096];
  size_t got = 0;
  while (text.size() <= kMaxScriptBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, got);
  if (std::ferror(file)) error = std::strerror(errno);
  if (text.size() > kMaxScriptBytes) error = "longer than 16 MiB";
  std::fclose(file);
  return error.empty();
}

int Complain(const std::string& message, int code) {
  std::cerr << "driftwing: " << message << "\n";
  return code;
}

// Headless, driven by the script's commands until they end: dump lines and
// then the report on stdout. A file that cannot be read or parsed exits 2, a
// command the game cannot carry out 3.
int RunScript(const Options& options) {
  std::string text, error;
  if (!ReadScriptFile(options.script, text, error))
    return Complain("cannot read " + options.script + ": " + error, kUsageError);
  driftwing::Script script = driftwing::Script::Parse(text);
  if (!script.Ok()) return Complain(options.script + ": " + script.error, kUsageError);
  driftwing::ScriptPlayer player(std::move(script.commands), driftwing::DumpScene, std::cout);
  driftwing::Bot bot;  // not asked for: --script excludes --bot
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  BuildGame(scene, options, bot);
  scene.SetInputSource(&player);
  const platform::headless::RunStats stats = platform::headless::RunHeadlessWhile(
      scene, [&] { return player.Advance(scene); }, &platform);
  if (player.Failed()) return Complain(options.script + ": " + player.Error(), kScriptFailed);
  PrintReport(stats, options);
  return 0;
}

int RunScreenshot(const Options& options) {
  platform::sdl::SdlLibraries libraries(false);
  if (!libraries.Ok()) {
    std::cerr << "driftwing: " << libraries.Error() << "\n";
    return kRuntimeError;
  }
  driftwing::Bot bot;
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  engine::Screen screen;
  screen.width = options.width;
  screen.height = options.height;
  scene.SetScreen(screen);
  BuildGame(scene, options, bot);
  const int64_t frames = options.frames < 0 ? kScreenshotFrames : options.frames;
  platform::headless::RunHeadless(scene, frames, &platform);
  std::string error;
  if (!platform::sdl::WriteScenePicture(scene, options.width, options.height, options.screenshot,
                                        platform::sdl::kDefaultFontPath, error)) {
    std::cerr << "driftwing: " << error << "\n";
    return kRuntimeError;
  }
  std::cout << "wrote " << options.screenshot << " (" << options.width << "x" << options.height
            << ")\n";
  return 0;
}

int RunInWindow(const Options& options) {
  driftwing::Bot bot;
  engine::Scene scene;
  BuildGame(scene, options, bot);
  platform::sdl::WindowSettings settings;
  settings.maxFrames = options.frames;
  if (options.bot) settings.input = &bot;
  return platform::sdl::RunWindow(scene, settings);
}

int UsageError(const std::string& message) {
  std::cerr << "driftwing: " << message << "\n" << kUsage;
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Driftwing: a wrap-around space-combat arcade game.", "driftwing"};
  Options options;
  std::string size;
  auto* headless = app.add_flag("--headless", options.headless,
                                "Run without window or sound, print a JSON report");
  auto* screenshot = app.add_option("--screenshot", options.screenshot,
                                    "Render frame N off-screen and write it as a PNG file");
  headless->excludes(screenshot);
  app.add_option("--frames", options.frames,
                 "Frames of 1/60 s to run (headless 600, screenshot 1, window: until closed)")
      ->check(CLI::Range(int64_t{0}, int64_t{1} << 40).description(""));
  app.add_option("--size", size, "Picture size of --screenshot, WxH (default 720x1280)")
      ->needs(screenshot);
  app.add_option("--seed", options.seed, "Seed of the game's random source");
  app.add_flag("--bot", options.bot, "Let the bot play: it presses start and steers the ship");
  auto* script = app.add_option("--script", options.script,
                                "Headless: replay the commands of FILE until they end")
                     ->needs(headless)
                     ->excludes("--bot")
                     ->excludes("--frames");
  app.set_version_flag("--version", DRIFTWING_VERSION);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return UsageError(e.what());
  }
  if (!size.empty())
    if (std::string complaint = ParseSize(size, options); !complaint.empty())
      return UsageError(complaint);
  if (screenshot->count() > 0 && options.screenshot.empty())
    return UsageError("--screenshot needs a file name");

  if (script->count() > 0 && options.script.empty())
    return UsageError("--script needs a file name");

  if (!options.script.empty()) return RunScript(options);
  if (options.headless) return RunHeadless(options);
  if (screenshot->count() > 0) return RunScreenshot(options);
  return RunInWindow(options);
}
