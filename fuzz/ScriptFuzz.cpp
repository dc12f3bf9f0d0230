// The script parser on any text, and the script it reads played on a small
// scene: a script is either commands, each from a later line than the one
// before and with its arguments in range, or no commands and a complaint
// "line N: ..." for a line that exists (a recording cut short: "the replay
// is cut short after line N", N its last whole line). Played, it ends, or fails with a
// complaint that names its line.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"
#include "engine/WorldText.h"
#include "drive/SceneDump.h"
#include "drive/Script.h"
#include "drive/ScriptPlayer.h"
#include "fuzz/FuzzCheck.h"

namespace {

using driftwing::Script;
using driftwing::ScriptCommand;

// A played script's frames are cut to this many per command, so that a
// `frames 1000000000` costs no more than a short one.
constexpr int64_t kFramesPerCommand = 2;

int Lines(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

void CheckCommand(const ScriptCommand& c) {
  using Kind = ScriptCommand::Kind;
  fuzz::Check(c.frames >= 0 && c.frames <= Script::kMaxFrames, "a frame count out of range");
  if (c.kind == Kind::Press)
    fuzz::Check(!c.button.empty() && c.button.find_first_of(" \t#\n") == std::string::npos,
                "a button name with a blank, a comment or a line break");
  if (c.kind == Kind::Touch)
    fuzz::Check(
        std::isfinite(c.touch.x) && std::isfinite(c.touch.y) && c.touch.x >= 0 && c.touch.y >= 0,
        "a touch that is not a finite, non-negative pixel");
}

void Play(Script& script) {
  for (ScriptCommand& c : script.commands) c.frames = std::min(c.frames, kFramesPerCommand);
  std::ostringstream out;
  driftwing::ScriptPlayer player(script.commands, driftwing::DumpScene, out);
  engine::Scene scene;
  scene.CreateObject("Events").AddComponent<engine::UiEventSystem>();
  scene.CreateObject("Go").AddComponent<engine::Button>(
      engine::UiRect{{0.5f, 0.5f}, {0, 0}, {200, 100}}, engine::PanelStyle{}, [] {});
  scene.CreateObject("Score").AddComponent<engine::WorldText>("12");
  scene.SetInputSource(&player);
  scene.Load();
  while (player.Advance(scene)) scene.RunFrame();
  if (player.Failed())
    fuzz::Check(fuzz::StartsWith(player.Error(), "line "), "a failed command without its line");
  fuzz::Check(fuzz::Printable(player.Error()), "a failed command shown with control bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Script script = Script::Parse(text);
  if (!script.Ok()) {
    fuzz::Check(script.commands.empty(), "commands kept beside a complaint");
    fuzz::Check(fuzz::Printable(script.error), "a complaint with control bytes");
    // A recording without its end names its last whole line, maybe none.
    constexpr std::string_view kCut = "the replay is cut short after line ";
    if (fuzz::StartsWith(script.error, kCut)) {
      const int line = std::atoi(script.error.c_str() + kCut.size());
      fuzz::Check(line >= 0 && line <= Lines(text), "a replay cut after a line that is not there");
      return 0;
    }
    fuzz::Check(fuzz::StartsWith(script.error, "line "), "a complaint without its line");
    const int line = std::atoi(script.error.c_str() + 5);
    fuzz::Check(line >= 1 && line <= Lines(text), "a complaint about a line that is not there");
    return 0;
  }
  int last = 0;
  for (const ScriptCommand& c : script.commands) {
    fuzz::Check(c.line > last && c.line <= Lines(text), "a command from a line out of order");
    last = c.line;
    CheckCommand(c);
  }
  Play(script);
  return 0;
}
