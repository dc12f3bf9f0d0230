/*
 * Carries settings between ProgramOptions and a replay script. RecordedSettings notes the seed,
 * level, language and immortality in effect, but the ship and upgrades as typed.
 * TakeScriptSettings goes the other way, setting by setting, and returns at the first complaint,
 * so `options` may by then already hold some of the script's values.
 */
#include "app/Recording.h"

#include <string_view>

namespace app {

driftwing::ScriptSettings RecordedSettings(const ProgramOptions& options) {
  driftwing::ScriptSettings settings;
  settings.seed = options.seed;
  settings.ship = options.named.ship;
  settings.upgrades = options.named.upgrades;
  // 0 is the main menu and is recorded by leaving the setting out.
  if (options.startLevel > 0) settings.startLevel = options.startLevel;
  settings.lang = options.english ? "en" : "ru";
  settings.immortal = options.loadout.immortal;
  return settings;
}

std::string TakeScriptSettings(const driftwing::ScriptSettings& settings, ProgramOptions& options) {
  const auto lineOf = [&](std::string_view word) {
    const auto found = settings.lineOf.find(word);
    return "line " + std::to_string(found == settings.lineOf.end() ? 0 : found->second) + ": ";
  };
  const auto disagree = [&](std::string_view word, const std::string& flags) {
    return lineOf(word) + std::string(word) + " in the script and " + flags +
           " on the command line differ";
  };
  const ProgramOptions::Named& named = options.named;
  if (settings.seed) {
    if (named.seed && options.seed != *settings.seed) return disagree("seed", "--seed");
    options.seed = *settings.seed;
  }
  if (settings.startLevel) {
    if (named.startLevel && options.startLevel != *settings.startLevel)
      return disagree("start-level", "--start-level");
    options.startLevel = *settings.startLevel;
  }
  if (settings.lang) {
    const bool english = *settings.lang == "en";
    if (named.lang && options.english != english) return disagree("lang", "--lang");
    options.english = english;
  }
  // The script's size is taken for a screenshot alone; without one it is passed over, not
  // compared.
  if (settings.size && !options.screenshot.empty()) {
    if (named.size && (options.width != settings.size->x || options.height != settings.size->y))
      return disagree("size", "--size");
    options.width = settings.size->x;
    options.height = settings.size->y;
  }
  if (settings.ship || !settings.upgrades.empty()) {
    const bool namedLoadout = named.ship || !named.upgrades.empty();
    // Ship and upgrades count as one setting: --ship alone conflicts with a script that also lists
    // upgrades. Upgrades compare as text and in order, so the same levels written differently
    // conflict too.
    if (namedLoadout && (named.ship != settings.ship || named.upgrades != settings.upgrades))
      return disagree(settings.ship ? "ship" : "upgrade", "--ship and --upgrade");
    const bool immortal = options.loadout.immortal;  // the session's, not the ship's
    // Starts from a default loadout so that levels set earlier don't mix with the script's.
    options.loadout = {};
    options.loadout.immortal = immortal;
    if (std::string complaint =
            driftwing::ParseLoadout(settings.ship, settings.upgrades, options.loadout);
        !complaint.empty())
      return lineOf(settings.ship ? "ship" : "upgrade") + complaint;
  }
  // The command line's --immortal holds for any script; a replay made under
  // it says so itself.
  if (settings.immortal) options.loadout.immortal = true;
  return {};
}

}  // namespace app
