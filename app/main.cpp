// driftwing: the game's program. Parses the command line, builds the main
// scene and runs it on the chosen back-end: a window (the default), headless
// (a JSON report), or one off-screen picture written as a PNG.

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/StandardStreams.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "flow/Bot.h"
#include "flow/Monkey.h"
#include "flow/SceneDump.h"
#include "flow/Script.h"
#include "flow/ScriptPlayer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "platform/sdl/ScenePicture.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/WindowSettings.h"
#include "scene/MainScene.h"
#include "upgrades/Loadout.h"
#ifdef __EMSCRIPTEN__
#include "app/WebPage.h"
#endif

namespace {

constexpr int kRuntimeError = 1;
constexpr int kUsageError = 2;
constexpr int kScriptFailed = 3;  // a command the game could not carry out
constexpr int64_t kHeadlessFrames = 600;
constexpr int64_t kScreenshotFrames = 1;
constexpr uint64_t kMaxFrames = uint64_t{1} << 40;  // some 580 years of game time
constexpr int kMinPictureSide = 16, kMaxPictureSide = 8192;
constexpr uint64_t kLevelCount = 100;                 // --start-level runs from 1 to this
constexpr size_t kMaxScriptBytes = size_t{16} << 20;  // far beyond any script a person writes
constexpr const char* kUsage =
    "usage: driftwing [--frames N] [--seed S] [BOT] [LOADOUT] [--start-level L]\n"
    "       driftwing --headless [--frames N] [--seed S] [BOT | --monkey [--monkey-seed S]]"
    " [LOADOUT] [--start-level L]\n"
    "       driftwing --headless --script FILE [--seed S] [LOADOUT] [--start-level L]\n"
    "       driftwing --screenshot FILE [--frames N] [--size WxH] [--seed S] [BOT] [LOADOUT]"
    " [--start-level L]\n"
    "       driftwing --help | --version\n"
    "BOT: --bot [--bot-spares-base]\n"
    "LOADOUT: --ship NAME  --upgrade TRACK=VALUE (repeatable; --upgrade all=max)\n"
    "Every mode also takes --lang ru|en: the language of the first menu (default ru).\n";

struct Options {
  bool headless = false;
  bool bot = false;
  bool botSparesBase = false;  // the bot fights a base's ships, never the base
  bool monkey = false;      // headless: random presses, steering and taps
  uint64_t monkeySeed = 1;  // seeds the monkey's own generator
  std::string screenshot;
  std::string script;   // headless: replay this file's commands
  int64_t frames = -1;  // -1: the mode's default
  uint64_t seed = 1;
  int width = 720, height = 1280;  // of a screenshot
  driftwing::Loadout loadout;      // the player's ship's, from --ship and --upgrade
  int startLevel = 0;              // 1 to 100: open on that level; 0: the main menu
  bool english = false;            // --lang en: the first menu in English
};

// Seeds the game and builds the main scene, with the bot as its input
// source when asked (it outlives the scene: declared first).
void BuildGame(engine::Scene& scene, const Options& options, driftwing::Bot& bot) {
  engine::Random::Seed(options.seed);
  bot.ship = options.loadout.ship;  // the ship button it presses
  bot.sparesBase = options.botSparesBase;
  if (options.bot) scene.SetInputSource(&bot);
  driftwing::BuildMainScene(scene, options.loadout, options.startLevel, options.english);
}

// The headless run's one JSON line on stdout; false (with a message on
// stderr) when it cannot be written.
bool PrintReport(const platform::headless::RunStats& stats, const Options& options) {
  nlohmann::json report = {
      {"frames", stats.frames},
      {"sim_seconds", stats.simSeconds},
      {"wall_seconds", stats.wallSeconds},
      {"objects", stats.objects},
      {"objects_peak", stats.objectsPeak},
      {"seed", options.seed},
      {"state_hash", engine::StateHasher::Text(stats.stateHash)},
  };
  const driftwing::SessionReport session = driftwing::ReportSession();
  report["screens"] = session.screens;
  report["level"] = session.level;
  report["lives"] = session.lives;
  report["levels_won"] = session.levelsWon;
  report["deaths"] = session.deaths;
  if (options.monkey) report["monkey_seed"] = options.monkeySeed;
  if (std::string reason = app::PrintLine(report.dump()); !reason.empty()) {
    std::cerr << "driftwing: cannot write the report: " << reason << "\n";
    return false;
  }
  return true;
}

// The platform is made before the scene, so that it outlives the scene's
// last use of it.
int RunHeadless(const Options& options) {
  driftwing::Bot bot;
  driftwing::Monkey monkey(options.monkeySeed);
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  BuildGame(scene, options, bot);
  if (options.monkey) scene.SetInputSource(&monkey);
  const int64_t frames = options.frames < 0 ? kHeadlessFrames : options.frames;
  return PrintReport(platform::headless::RunHeadless(scene, frames, &platform), options)
             ? 0
             : kRuntimeError;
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
  return PrintReport(stats, options) ? 0 : kRuntimeError;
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
#ifdef __EMSCRIPTEN__
  // In a web page the browser owns the loop, and the game outlives main().
  return app::RunInPage(
      [options](engine::Scene& scene, driftwing::Bot& bot) { BuildGame(scene, options, bot); },
      options.bot);
#endif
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

// The option values as given on the command line, before they are checked.
struct Given {
  CLI::Option* screenshot = nullptr;
  CLI::Option* frames = nullptr;
  CLI::Option* seed = nullptr;
  CLI::Option* size = nullptr;
  CLI::Option* startLevel = nullptr;
  CLI::Option* monkeySeed = nullptr;
  std::string framesText, seedText, sizeText, startLevelText, monkeySeedText;
};

// Checks the given values into `options`; the first complaint, or empty.
std::string CheckGiven(const Given& given, Options& options) {
  if (given.screenshot->count() > 0)
    if (std::string complaint = app::CheckFileName("--screenshot", options.screenshot);
        !complaint.empty())
      return complaint;
  if (given.frames->count() > 0) {
    const app::WholeNumber n = app::ParseWholeNumber("--frames", given.framesText, 0, kMaxFrames);
    if (!n.error.empty()) return n.error;
    options.frames = static_cast<int64_t>(n.value);
  }
  if (given.seed->count() > 0) {
    const app::WholeNumber n =
        app::ParseWholeNumber("--seed", given.seedText, 0, std::numeric_limits<uint64_t>::max());
    if (!n.error.empty()) return n.error;
    options.seed = n.value;
  }
  if (given.monkeySeed->count() > 0) {
    const app::WholeNumber n = app::ParseWholeNumber("--monkey-seed", given.monkeySeedText, 0,
                                                     std::numeric_limits<uint64_t>::max());
    if (!n.error.empty()) return n.error;
    options.monkeySeed = n.value;
  }
  if (given.size->count() > 0) {
    const app::PictureSize size =
        app::ParsePictureSize("--size", given.sizeText, kMinPictureSide, kMaxPictureSide);
    if (!size.error.empty()) return size.error;
    options.width = size.width;
    options.height = size.height;
  }
  if (given.startLevel->count() > 0) {
    const app::WholeNumber n =
        app::ParseWholeNumber("--start-level", given.startLevelText, 1, kLevelCount);
    if (!n.error.empty()) return n.error;
    options.startLevel = static_cast<int>(n.value);
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  app::HoldClosedStandardStreams();
  CLI::App cli{"Driftwing: a wrap-around space-combat arcade game.", "driftwing"};
  Options options;
  Given given;
  auto* headless = cli.add_flag("--headless", options.headless,
                                "Run without window or sound, print a JSON report");
  given.screenshot = cli.add_option("--screenshot", options.screenshot,
                                    "Render frame N off-screen and write it as a PNG file")
                         ->type_name("FILE");
  headless->excludes(given.screenshot);
  given.frames =
      cli.add_option("--frames", given.framesText,
                     "Frames of 1/60 s to run (headless 600, screenshot 1, window: until closed)")
          ->type_name("N");
  given.size = cli.add_option("--size", given.sizeText,
                              "Picture size of --screenshot, WxH (default 720x1280)")
                   ->type_name("WxH")
                   ->needs(given.screenshot);
  given.seed = cli.add_option("--seed", given.seedText,
                              "Seed of the game's random source, 0 to 18446744073709551615")
                   ->type_name("S");
  auto* botOption = cli.add_flag("--bot", options.bot,
                                 "Let the bot play: through the menus, steering at the enemy");
  cli.add_flag("--bot-spares-base", options.botSparesBase,
               "The bot fights a base's ships but never fires at the base")
      ->needs(botOption);
  auto* script = cli.add_option("--script", options.script,
                                "Headless: replay the commands of FILE until they end")
                     ->type_name("FILE")
                     ->needs(headless)
                     ->excludes("--bot")
                     ->excludes(given.frames);
  auto* monkey = cli.add_flag("--monkey", options.monkey,
                              "Headless: random presses, steering and taps, for soak runs")
                     ->needs(headless)
                     ->excludes("--bot")
                     ->excludes(script);
  given.monkeySeed = cli.add_option("--monkey-seed", given.monkeySeedText,
                                    "Seed of the monkey's own random source (default 1)")
                         ->type_name("S")
                         ->needs(monkey);
  std::string ship;
  std::vector<std::string> upgrades;
  auto* shipOption =
      cli.add_option("--ship", ship, "Starter ship of the player's ship")->type_name("NAME");
  cli.add_option("--upgrade", upgrades, "An upgrade level of the player's ship, TRACK=VALUE")
      ->type_name("TRACK=VALUE")
      ->expected(1)
      ->allow_extra_args(false)  // one TRACK=VALUE per --upgrade
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  given.startLevel =
      cli.add_option("--start-level", given.startLevelText,
                     "Start a new game at level L (1 to 100) right after the first menu")
          ->type_name("L");
  std::string lang = "ru";
  cli.add_option("--lang", lang, "The language of the first menu: ru (the default) or en")
      ->type_name("ru|en")
      ->check(CLI::IsMember({"ru", "en"}));
  cli.set_version_flag("--version", DRIFTWING_VERSION);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    return UsageError(e.what());
  }
  if (std::string complaint = CheckGiven(given, options); !complaint.empty())
    return UsageError(complaint);
  options.english = lang == "en";
  const std::optional<std::string> shipName =
      shipOption->count() > 0 ? std::optional<std::string>(ship) : std::nullopt;
  if (std::string complaint = driftwing::ParseLoadout(shipName, upgrades, options.loadout);
      !complaint.empty())
    return UsageError(complaint);

  if (script->count() > 0) {
    if (std::string complaint = app::CheckFileName("--script", options.script); !complaint.empty())
      return UsageError(complaint);
    return RunScript(options);
  }
  if (options.headless) return RunHeadless(options);
  if (given.screenshot->count() > 0) return RunScreenshot(options);
  return RunInWindow(options);
}
