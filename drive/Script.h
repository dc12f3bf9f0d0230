#pragma once
// A scripted run's text: one command a line, `#` to the end of a line a
// comment, blank lines ignored, words split by spaces or tabs. Numbers are
// decimal only: frame counts whole, touch positions in pixels with an
// optional fraction.
//   frames N                 run N frames (0 to kMaxFrames)
//   press NAME               tap the active button whose object is NAME
//   hold left|right|none     mouse steering from now on
//   touch X Y / release      hold a touch at pixel (X, Y) / lift it
//   key escape|k             press and release a key
//   dump                     print one JSON line of what a player sees
//   expect-hash HEX          the state hash now must be HEX (16 hex digits)
// A recording's exact form of each frame's snapshot (drive/ScriptRecorder.h):
//   hold left+right+middle   any mouse buttons held, joined by '+'
//   touches N [X Y]          N touches held from now on, the first at (X, Y)
//   pointer X Y              the pointer goes down there on the next frame
//   key-down NAME / key-up NAME   a key's edge on the next frame alone
// Keys are escape, k, up, down and enter. Settings, before any command:
//   size WxH                 the screen in pixels (later in the script: the
//                            screen changes there, as a window resized)
//   seed S, ship NAME, upgrade TRACK=VALUE (repeatable), start-level L,
//   lang ru|en, exit-button hidden (as the web page shows the menu),
//   immortal (no ship and no base dies)
// A recording (drive/ScriptRecorder.h) starts with `replay` and ends with
// `end`; a script that starts with `replay` and has no `end` is refused as
// cut short. Nothing but comments follows `end`, in any script.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Screen.h"

namespace driftwing {

struct ScriptCommand {
  enum class Kind {
    Frames,
    Press,
    Hold,
    Touch,
    Release,
    Key,
    Dump,
    ExpectHash,
    Touches,
    Pointer,
    KeyDown,
    KeyUp,
    Size
  };
  // Mouse buttons held, a bit each: 1 left, 2 right, 4 middle.
  enum class Steer { None = 0, Left = 1, Right = 2 };

  Kind kind = Kind::Dump;
  int line = 0;  // 1-based, for messages
  int64_t frames = 0;
  std::string button;
  Steer steer = Steer::None;
  glm::vec2 touch{0.0f};  // also the pointer's position; a size's width and height
  int touches = 0;
  engine::Key key = engine::Key::Escape;
  uint64_t hash = 0;
  int held = 0;  // hold: the bits of Steer, 4 the middle button
};

// The run a script asks for, from its setting lines; each empty when not set.
struct ScriptSettings {
  std::optional<glm::ivec2> size;
  std::optional<uint64_t> seed;
  std::optional<std::string> ship;
  std::vector<std::string> upgrades;  // TRACK=VALUE, as --upgrade takes them
  std::optional<int> startLevel;
  std::optional<std::string> lang;
  bool exitButtonHidden = false;
  bool immortal = false;
  bool replay = false;  // the script is a recording, which must end with `end`
  // The line of each setting given, by its word ("seed", "upgrade": the
  // last), for messages.
  std::map<std::string, int, std::less<>> lineOf;
};

class Script {
 public:
  // The commands of `text`, or the first malformed line's complaint,
  // "line N: ...".
  static Script Parse(std::string_view text);

  bool Ok() const { return error.empty(); }

  std::vector<ScriptCommand> commands;
  ScriptSettings settings;
  std::string error;

  static constexpr int64_t kMaxFrames = 1'000'000'000;
  static constexpr int kMinSide = engine::Screen::kMinSide;  // of `size`
  static constexpr int kMaxSide = engine::Screen::kMaxSide;

  // A position as the script's numbers write it: fixed-point, as few digits
  // as read back to the very same float.
  static std::string PixelsText(float value);
  static const char* KeyName(engine::Key key);
};

}  // namespace driftwing
