#pragma once
// The run's settings as a replay script writes them (drive/Script.h), and
// back: what a recording notes down from the command line, and a script's
// settings over the command line's.

#include <string>

#include "app/ProgramOptions.h"
#include "drive/Script.h"

namespace app {

// Every setting that changes the game: the seed, the loadout as written, the
// start level, the language and immortality; the screen's size is the
// recorder's to write, from the first frame.
driftwing::ScriptSettings RecordedSettings(const ProgramOptions& options);

// The script's settings into `options`. A setting the command line named
// too must agree with it: empty, or the complaint ("line N: ...").
std::string TakeScriptSettings(const driftwing::ScriptSettings& settings, ProgramOptions& options);

}  // namespace app
