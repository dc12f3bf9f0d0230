#pragma once
// The program's command line, read without running anything: what the user
// asked for, or the exit at once that --help, --version or a usage error
// means, with the text to print. Nothing is printed and nothing exits here,
// so that any argv can be fed to it (the program, its tests, a fuzzer).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "upgrades/Loadout.h"

namespace app {

// A mode's number of frames when none is given.
inline constexpr int64_t kDefaultFrames = -1;
inline constexpr int kUsageError = 2;

struct ProgramOptions {
  bool headless = false;
  bool bot = false;
  bool botSparesBase = false;  // the bot fights a base's ships, never the base
  bool monkey = false;      // headless: random presses, steering and taps
  bool hashParts = false;  // headless: after the report, the state hash's parts, a line each
  int64_t hashEvery = 0;  // headless: the state hash after every this many frames; 0: never
  bool untilLevelEnds = false;  // headless: stop once the first level played is won or the game lost
  uint64_t monkeySeed = 1;  // seeds the monkey's own generator
  std::string screenshot;
  std::string script;               // headless: replay this file's commands
  int64_t frames = kDefaultFrames;  // 0 to 2^40, or the mode's default
  uint64_t seed = 1;
  int width = 720, height = 1280;  // of a screenshot, 16 to 8192 each
  driftwing::Loadout loadout;      // the player's ship's, from --ship and --upgrade
  int startLevel = 0;              // 1 to 100: open on that level; 0: the main menu
  bool english = false;            // --lang en: the first menu in English
  std::string record;              // the window: write what the player does here, as a script
  // The settings the command line named, and the loadout as written: what a
  // recording writes down and a script's settings must agree with.
  struct Named {
    bool seed = false, size = false, startLevel = false, lang = false;
    std::optional<std::string> ship;
    std::vector<std::string> upgrades;
  } named;
};

// The web page's own options, beside those that mirror the command line (its
// query's ?immortal and ?perf=SECONDS, handed over by index.html).
struct PageOptions {
  bool immortal = false;   // no ship and no base dies
  double perfSeconds = 0;  // > 0: measure the heaviest fight for this long
  // The page opens on a fight (?start-level) under its cover: the fight is
  // held after its first frame until the cover's tap (driftwing_cover_tapped).
  // Not with perfSeconds, which has no player.
  bool holdForTap = false;
};

// The program's options with the page's applied: ?immortal sets the
// loadout's rule; ?perf plays the level-100 fight with every upgrade at its
// top, by the bot, under that rule. The loadout as written says so too, for
// a recording's settings.
ProgramOptions WithPageOptions(ProgramOptions options, const PageOptions& given);

struct ParsedArguments {
  // True: run with `options`. False: exit at once with `exitCode`, after
  // printing `out` on stdout and `err` on stderr.
  bool run = false;
  int exitCode = 0;  // 0 after --help or --version; kUsageError for bad arguments
  std::string out;   // the help or the version
  std::string err;   // "driftwing: " and the complaint, a line, then the usage
  ProgramOptions options;
};

// The whole command line, argv[0] the program's name.
ParsedArguments ParseArguments(int argc, const char* const* argv);

}  // namespace app
