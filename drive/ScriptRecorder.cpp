/*
 * Turns each frame's input into script commands by writing only what differs from the frame
 * before. The buttons, touches and screen size last written are kept as a mirror of what a replay
 * would hold; FrameRan compares each snapshot with them and counts unchanged frames in
 * pendingFrames. WriteSettings comes first, since settings precede commands, and Finish last, to
 * write the frames still counted.
 */
#include "drive/ScriptRecorder.h"

#include <vector>

#include "engine/Scene.h"
#include "engine/StateHasher.h"

namespace driftwing {
namespace {

std::string Position(glm::vec2 p) {
  return Script::PixelsText(p.x) + " " + Script::PixelsText(p.y);
}

// Joins the names of the set bits in bit order: 5 (1 + 4) gives "left+middle", and 0 gives "none".
std::string HeldText(int held) {
  static constexpr const char* kNames[] = {"left", "right", "middle"};
  std::string text;
  for (int b = 0; b < 3; ++b) {
    if ((held & (1 << b)) == 0) continue;
    if (!text.empty()) text += '+';
    text += kNames[b];
  }
  return text.empty() ? "none" : text;
}

}  // namespace

ScriptRecorder::ScriptRecorder(std::ostream& output) : out(output) {}

void ScriptRecorder::Line(const std::string& line) { out << line << '\n' << std::flush; }

void ScriptRecorder::WriteSettings(const ScriptSettings& settings) {
  Line("replay  # a recorded run: driftwing --headless --script FILE replays it");
  if (settings.size) {
    Line("size " + std::to_string(settings.size->x) + "x" + std::to_string(settings.size->y));
    // Remembered so that a first frame on this same screen does not write the size again.
    sized = true;
    width = settings.size->x;
    height = settings.size->y;
  }
  if (settings.seed) Line("seed " + std::to_string(*settings.seed));
  if (settings.ship) Line("ship " + *settings.ship);
  for (const std::string& upgrade : settings.upgrades) Line("upgrade " + upgrade);
  if (settings.startLevel) Line("start-level " + std::to_string(*settings.startLevel));
  if (settings.lang) Line("lang " + *settings.lang);
  if (settings.exitButtonHidden) Line("exit-button hidden");
  if (settings.immortal) Line("immortal");
}

void ScriptRecorder::FrameRan(const engine::Scene& scene) {
  const engine::Input& input = scene.GetInput();
  const engine::Screen& screen = scene.GetScreen();
  std::vector<std::string> lines;
  if (!sized || screen.width != width || screen.height != height) {
    sized = true;
    width = screen.width;
    height = screen.height;
    lines.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
  }
  int nowHeld = 0;
  for (int b = 0; b < 3; ++b)
    if (input.mouseHeld[b]) nowHeld |= 1 << b;
  if (nowHeld != held) lines.push_back("hold " + HeldText(held = nowHeld));
  // A changed position counts only while a touch is held, so a drag writes a line for each frame
  // on which it moves.
  if (input.touchCount != touches || (touches > 0 && input.firstTouch != firstTouch)) {
    touches = input.touchCount;
    firstTouch = input.firstTouch;
    lines.push_back("touches " + std::to_string(touches) + " " + Position(firstTouch));
  }
  if (input.pointerPressed) lines.push_back("pointer " + Position(input.pointerPosition));
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
    const char* name = Script::KeyName(static_cast<engine::Key>(k));
    if (input.keyDown[k]) lines.push_back(std::string("key-down ") + name);
    if (input.keyUp[k]) lines.push_back(std::string("key-up ") + name);
  }
  // Pointer and key lines act on one frame alone, so quiet frames after a tap join its count: a
  // tap and two quiet frames become one pointer line and `frames 3`. The very first frame has no
  // count to join and falls through to start one.
  if (lines.empty() && pendingFrames > 0) {
    ++pendingFrames;
    return;
  }
  // The counted frames ran before this change, so their line goes out first; this frame then
  // starts a new count.
  if (pendingFrames > 0) Line("frames " + std::to_string(pendingFrames));
  for (const std::string& line : lines) Line(line);
  pendingFrames = 1;
}

std::string ScriptRecorder::Ending(const engine::Scene& scene) const {
  std::string ending;
  if (pendingFrames > 0) ending += "frames " + std::to_string(pendingFrames) + "\n";
  return ending + "expect-hash " + engine::StateHasher::Text(engine::StateHasher::OfScene(scene)) +
         "\nend\n";
}

void ScriptRecorder::Finish(const engine::Scene& scene) {
  out << Ending(scene) << std::flush;
  pendingFrames = 0;
}

}  // namespace driftwing
