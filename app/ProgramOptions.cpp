/*
 * Turns argv into a ParsedArguments in two stages. AddOptions binds flags and file names straight
 * to ProgramOptions, and the values that need checking to Given; CLI11 then parses and enforces
 * which options go together, and CheckGiven converts the texts, stopping at the first complaint.
 * Refused and Answered each build a fresh result, so half-filled options don't leave with an
 * error, and `run` becomes true after both stages pass. WithPageOptions is a separate step that
 * lays the web page's settings over options already made.
 */
#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "engine/PrintableText.h"
#include "engine/Screen.h"
#include "platform/WholeFile.h"

namespace app {
namespace {

// The range ends at 2^40 = 1099511627776, which fits the signed 64-bit `frames` field, and leaves
// out kDefaultFrames (-1), so no typed value can pass for "not given".
constexpr uint64_t kMaxFrames = uint64_t{1} << 40;  // some 580 years of game time
// The help text of --start-level spells this 100 out, so the two have to change together;
// WithPageOptions uses it for the measured fight.
constexpr uint64_t kLevelCount = 100;               // --start-level runs from 1 to this
constexpr uint64_t kMaxSeed = std::numeric_limits<uint64_t>::max();
// Printed after a complaint by Refused; --help shows CLI11's generated text instead, so a new
// option needs its place here as well as in AddOptions.
constexpr const char* kUsage =
    "usage: driftwing [--frames N] [--seed S] [BOT] [LOADOUT] [--start-level L]\n"
    "       driftwing --headless [--frames N] [--seed S] [BOT | --monkey [--monkey-seed S]]"
    " [LOADOUT] [--start-level L] [--until-level-ends] [--hash-parts]\n"
    "       driftwing --headless --script FILE [--seed S] [LOADOUT] [--start-level L]\n"
    "       driftwing --screenshot FILE --script FILE [--size WxH] [--seed S] [LOADOUT]"
    " [--start-level L]\n"
    "       driftwing --screenshot FILE [--frames N] [--size WxH] [--seed S] [BOT] [LOADOUT]"
    " [--start-level L]\n"
    "       driftwing --record FILE [--frames N] [--seed S] [BOT] [LOADOUT] [--start-level L]\n"
    "       driftwing --help | --version\n"
    "BOT: --bot [--bot-spares-base]\n"
    "LOADOUT: --ship NAME  --upgrade TRACK=VALUE (repeatable; --upgrade all=max|typical)"
    "  [--immortal]\n"
    "Every mode also takes --lang ru|en: the language of the first menu (default ru).\n";

// The option values as given on the command line, before they are checked.
struct Given {
  // These pointers belong to the CLI::App and are valid as long as it lives. Their count() tells
  // an option that was given from one left at its default, even when the value is the same: --seed
  // 1 counts as named though 1 is the default.
  CLI::Option* screenshot = nullptr;
  CLI::Option* frames = nullptr;
  CLI::Option* seed = nullptr;
  CLI::Option* size = nullptr;
  CLI::Option* startLevel = nullptr;
  CLI::Option* monkeySeed = nullptr;
  CLI::Option* script = nullptr;
  CLI::Option* ship = nullptr;
  CLI::Option* record = nullptr;
  CLI::Option* langOption = nullptr;
  // Kept as text so that ParseWholeNumber and ParsePictureSize decide what a number is, not
  // CLI11's own conversion.
  std::string framesText, seedText, sizeText, startLevelText, monkeySeedText;
  std::string shipName, lang = "ru";
  std::vector<std::string> upgrades;
};

// A whole number option into `value` when it was given; the complaint, or empty.
template <class T>
std::string CheckNumber(const CLI::Option* option, const char* flag, const std::string& text,
                        uint64_t min, uint64_t max, T& value) {
  // Without the option `value` keeps the default it came with; on a complaint it is left alone
  // too.
  if (option->count() == 0) return {};
  const WholeNumber n = ParseWholeNumber(flag, text, min, max);
  if (n.error.empty()) value = static_cast<T>(n.value);
  return n.error;
}

// Checks the given values into `options`; the first complaint, or empty.
std::string CheckGiven(const Given& given, ProgramOptions& options) {
  // "-" is standard output, the one name starting with '-' that is no option.
  if (given.screenshot->count() > 0 && options.screenshot != platform::kStandardOutputName)
    if (std::string complaint = CheckFileName("--screenshot", options.screenshot);
        !complaint.empty())
      return complaint;
  if (std::string complaint =
          CheckNumber(given.frames, "--frames", given.framesText, 0, kMaxFrames, options.frames);
      !complaint.empty())
    return complaint;
  if (std::string complaint =
          CheckNumber(given.seed, "--seed", given.seedText, 0, kMaxSeed, options.seed);
      !complaint.empty())
    return complaint;
  if (std::string complaint = CheckNumber(given.monkeySeed, "--monkey-seed", given.monkeySeedText,
                                          0, kMaxSeed, options.monkeySeed);
      !complaint.empty())
    return complaint;
  // Both sides are assigned after the whole text has passed, so a bad height never leaves a new
  // width behind.
  if (given.size->count() > 0) {
    const PictureSize size = ParsePictureSize("--size", given.sizeText, engine::Screen::kMinSide,
                                              engine::Screen::kMaxSide);
    if (!size.error.empty()) return size.error;
    options.width = size.width;
    options.height = size.height;
  }
  if (std::string complaint = CheckNumber(given.startLevel, "--start-level", given.startLevelText,
                                          1, kLevelCount, options.startLevel);
      !complaint.empty())
    return complaint;
  // The IsMember check has already limited the text to ru or en, so anything but en is ru here.
  options.english = given.lang == "en";
  // nullopt means no --ship at all, which differs from a ship name given as an empty string.
  const std::optional<std::string> shipName =
      given.ship->count() > 0 ? std::optional<std::string>(given.shipName) : std::nullopt;
  if (std::string complaint = driftwing::ParseLoadout(shipName, given.upgrades, options.loadout);
      !complaint.empty())
    return complaint;
  // Filled by position, so the order must match the fields of ProgramOptions::Named. It keeps the
  // ship and upgrades as typed rather than as parsed, because TakeScriptSettings compares them as
  // written.
  options.named = {given.seed->count() > 0,
                   given.size->count() > 0,
                   given.startLevel->count() > 0,
                   given.langOption->count() > 0,
                   shipName,
                   given.upgrades};
  if (given.record->count() > 0)
    if (std::string complaint = CheckFileName("--record", options.record); !complaint.empty())
      return complaint;
  if (given.script->count() == 0) return {};
  // Either mode will do, which needs() cannot say: naming two options there would demand both.
  if (!options.headless && given.screenshot->count() == 0)
    return "--script requires --headless or --screenshot";
  return CheckFileName("--script", options.script);
  return {};
}

// Every option, bound to `options` or to `given` for the values checked after.
void AddOptions(CLI::App& cli, ProgramOptions& options, Given& given) {
  // Values are bound by reference, so `options` and `given` must stay where they are until the
  // parse is over.
  auto* headless = cli.add_flag("--headless", options.headless,
                                "Run without window or sound, print a JSON report");
  given.screenshot =
      cli.add_option("--screenshot", options.screenshot,
                     "Render frame N off-screen and write it as a PNG file (- for stdout)")
          ->type_name("FILE");
  // excludes() works in both directions, so one call refuses the pair whichever comes first.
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
  // The name "--bot" is looked up at once and throws if unknown, so --bot has to be added before
  // --script and --monkey.
  given.script =
      cli.add_option("--script", options.script,
                     "Headless or screenshot: replay the commands of FILE until they end")
          ->type_name("FILE")
          ->excludes("--bot")
          ->excludes(given.frames);
  auto* monkey = cli.add_flag("--monkey", options.monkey,
                              "Headless: random presses, steering and taps, for soak runs")
                     ->needs(headless)
                     ->excludes("--bot")
                     ->excludes(given.script);
  cli.add_flag("--hash-parts", options.hashParts,
               "Headless: after the report, the state hash's parts, an object or component a"
               " line, to tell where two runs part (scripts/cross_build_check.sh)")
      ->needs(headless)
      ->excludes(given.script);
  cli.add_flag("--until-level-ends", options.untilLevelEnds,
               "Headless: stop once the first level played is won or the last life lost"
               " (--frames caps it, default 36000)")
      ->needs(headless)
      ->excludes(given.script);
  given.monkeySeed = cli.add_option("--monkey-seed", given.monkeySeedText,
                                    "Seed of the monkey's own random source (default 1)")
                         ->type_name("S")
                         ->needs(monkey);
  given.ship = cli.add_option("--ship", given.shipName, "Starter ship of the player's ship")
                   ->type_name("NAME");
  cli.add_option("--upgrade", given.upgrades, "An upgrade level of the player's ship, TRACK=VALUE")
      ->type_name("TRACK=VALUE")
      ->expected(1)
      ->allow_extra_args(false)  // one TRACK=VALUE per --upgrade
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cli.add_flag("--immortal", options.loadout.immortal,
               "Debug: no ship and no base dies (hits still land), for a steady fight");
  given.startLevel =
      cli.add_option("--start-level", given.startLevelText,
                     "Start a new game at level L (1 to 100) right after the first menu")
          ->type_name("L");
  given.record = cli.add_option("--record", options.record,
                                "The window: write what the player does to FILE, as a script that"
                                " --headless --script replays to the same state hash")
                     ->type_name("FILE")
                     ->excludes(headless)
                     ->excludes(given.screenshot)
                     ->excludes(given.script);
  given.langOption =
      cli.add_option("--lang", given.lang, "The language of the first menu: ru (the default) or en")
          ->type_name("ru|en")
          ->check(CLI::IsMember({"ru", "en"}));
  cli.set_version_flag("--version", DRIFTWING_VERSION);
}

// `complaint` must be printable already, as it goes into the message unchanged; CLI11's passes
// through PrintableWords first.
ParsedArguments Refused(const std::string& complaint) {
  ParsedArguments parsed;
  parsed.exitCode = kUsageError;
  parsed.err = "driftwing: " + complaint + "\n" + kUsage;
  return parsed;
}

// CLI11's complaint, which quotes the arguments as given, each word of it
// shown printable.
std::string PrintableWords(const std::string& complaint) {
  std::string shown;
  // Runs once more when `at` equals the size, so a trailing space is kept. For "a b" the words are
  // cut at 0 to 1 and 2 to 3, then `at` is 4 and the loop ends.
  for (size_t at = 0; at <= complaint.size();) {
    const size_t end = std::min(complaint.find(' ', at), complaint.size());
    if (at > 0) shown += ' ';
    shown += engine::Printable(std::string_view(complaint).substr(at, end - at));
    at = end + 1;
  }
  return shown;
}

// --help and --version: CLI11's own texts, caught rather than printed.
ParsedArguments Answered(const CLI::App& cli, const CLI::Error& call) {
  std::ostringstream out, err;
  ParsedArguments parsed;
  // exit() writes the text to the streams passed and returns the code, 0 for both calls; it does
  // not end the process.
  parsed.exitCode = cli.exit(call, out, err);
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

}  // namespace

ProgramOptions WithPageOptions(ProgramOptions options, const PageOptions& given) {
  if (given.immortal) options.loadout.immortal = true;
  // Replaces any start level and upgrades given, but keeps the ship. named.upgrades and
  // loadout.levels must say the same thing, since RecordedSettings writes out the first, not the
  // levels.
  if (given.perfSeconds > 0) {
    options.bot = true;
    options.startLevel = static_cast<int>(kLevelCount);
    options.named.upgrades = {"all=max"};
    options.loadout.levels = {driftwing::Loadout::Level{}};  // all=max
    options.loadout.immortal = true;
  }
  return options;
}

ParsedArguments ParseArguments(int argc, const char* const* argv) {
  CLI::App cli{"Driftwing: a wrap-around space-combat arcade game.", "driftwing"};
  ParsedArguments parsed;
  Given given;
  AddOptions(cli, parsed.options, given);
  // CallForHelp and CallForVersion derive from ParseError, so their handlers must come first;
  // otherwise --help would end as a usage error with code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return Answered(cli, e);
  } catch (const CLI::CallForVersion& e) {
    return Answered(cli, e);
  } catch (const CLI::ParseError& e) {
    return Refused(PrintableWords(e.what()));
  }
  if (std::string complaint = CheckGiven(given, parsed.options); !complaint.empty())
    return Refused(complaint);
  parsed.run = true;
  return parsed;
}

}  // namespace app
