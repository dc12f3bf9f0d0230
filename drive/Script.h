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

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"

namespace driftwing {

struct ScriptCommand {
  enum class Kind { Frames, Press, Hold, Touch, Release, Key, Dump };
  enum class Steer { None, Left, Right };

  Kind kind = Kind::Dump;
  int line = 0;  // 1-based, for messages
  int64_t frames = 0;
  std::string button;
  Steer steer = Steer::None;
  glm::vec2 touch{0.0f};
  engine::Key key = engine::Key::Escape;
};

class Script {
 public:
  // The commands of `text`, or the first malformed line's complaint,
  // "line N: ...".
  static Script Parse(std::string_view text);

  bool Ok() const { return error.empty(); }

  std::vector<ScriptCommand> commands;
  std::string error;

  static constexpr int64_t kMaxFrames = 1'000'000'000;
};

}  // namespace driftwing
