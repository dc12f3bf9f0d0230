#pragma once
// The game in a web page. The browser owns the loop: main() builds the game,
// hands one pass of the window to the browser's animation frames and
// returns, so everything the loop uses lives on the heap for the life of the
// page. FramePacer's fixed 1/60 s frames hold as on the desktop: each pass
// runs the frames real time asks for and draws one picture.
//
// The page reaches the game through a few C functions (driftwing_dump and
// the rest, in WebPage.cpp) that its browser test and its measurements call.

#include <functional>
#include <optional>

#include "drive/Script.h"

#include "app/ProgramOptions.h"

namespace engine {
class FrameGate;
class Scene;
}  // namespace engine
namespace driftwing {
class Bot;
}

namespace app {

// Builds the game into the scene; the bot is the input source when asked for.
// Returns the game's frame gate, which the window hands to every frame.
using BuildGameFn = std::function<engine::FrameGate&(engine::Scene&, driftwing::Bot&)>;

// The page's options as index.html gives them (PageOptions,
// app/ProgramOptions.h).
PageOptions ReadPageOptions();

// Builds the game with `build`, opens the canvas and starts the browser's
// loop. Returns main()'s exit code: 0 once the window is open and the loop's
// start handed to a task of its own, 1 when no canvas, renderer or font can
// be had (the reason is printed).
// With `page.perfSeconds`, each pass runs exactly one game frame, and once
// the fight has run a warm-up the page prints one JSON line to the console:
// {"perf": {"frames", "mean_ms", "p50_ms", "p95_ms", "max_ms"}}, the wasm time
// of each frame with its picture. With `record`, the page keeps what the
// player does as a replay script that starts with those settings
// (driftwing_replay hands it over).
int RunInPage(const BuildGameFn& build, bool bot, const PageOptions& page = {},
              std::optional<driftwing::ScriptSettings> record = std::nullopt);

}  // namespace app
