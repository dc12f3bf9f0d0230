#pragma once
// Writes a run as a script that replays it exactly (drive/Script.h):
// `replay`, which marks a recording, and the settings first, then, for every
// frame, the commands that make the script player give the very snapshot
// the frame was given, runs of frames alike folded into one `frames N`, and
// at the end the state hash as `expect-hash` and `end`, which says the
// recording is whole. It only watches: the loop hands it each frame after the
// frame has run, and it reads the snapshot that frame took and the screen
// it ran on.

#include <cstdint>
#include <ostream>
#include <string>

#include "drive/Script.h"
#include "engine/Input.h"

namespace engine {
class Scene;
}

namespace driftwing {

class ScriptRecorder {
 public:
  // Lines go to `out` as they are known, which outlives the recorder.
  explicit ScriptRecorder(std::ostream& out);

  // The setting lines; before the first frame.
  void WriteSettings(const ScriptSettings& settings);
  // The frame `scene` has just run.
  void FrameRan(const engine::Scene& scene);
  // The lines that would end the script now: the frames not yet written,
  // the state hash and `end`. Changes nothing.
  std::string Ending(const engine::Scene& scene) const;
  // Writes Ending; nothing is recorded after.
  void Finish(const engine::Scene& scene);

  bool Ok() const { return out.good(); }

 private:
  void Line(const std::string& line);

  std::ostream& out;
  int64_t pendingFrames = 0;  // frames like the last, not yet written
  bool sized = false;
  int width = 0, height = 0;  // the screen last written
  // What the script player holds now, as the commands so far left it.
  int held = 0;
  int touches = 0;
  glm::vec2 firstTouch{0.0f};
};

}  // namespace driftwing
