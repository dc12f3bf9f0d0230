/*
 * Turns a list of parsed commands into one input snapshot per frame. Advance runs commands in
 * order until one leaves a frame count above zero; NextFrame then builds a snapshot and takes one
 * off that count, so an Advance that returns true is followed by one NextFrame. Commands that
 * shape input only write to shared fields: held buttons and touches stay until changed, while taps
 * and key edges are spent by the next snapshot. The first failure sets the error text, and no
 * further command runs.
 */
#include "drive/ScriptPlayer.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/Button.h"
#include "engine/PrintableText.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "engine/UiEventSystem.h"

namespace driftwing {
namespace {

using Kind = ScriptCommand::Kind;
using Steer = ScriptCommand::Steer;

// Every button named `name`, on active objects or not.
std::vector<engine::Button*> ButtonsNamed(const engine::Scene& scene, const std::string& name) {
  std::vector<engine::Button*> found;
  // Inactive objects are searched too, so that Unpressable can tell an inactive button from a name
  // that does not exist.
  for (size_t i = 0; i < scene.RootCount(); ++i)
    for (engine::Button* b : scene.Root(i).GetComponentsInChildren<engine::Button>(true))
      if (b->Object().Name() == name) found.push_back(b);
  return found;
}

// Why no press can reach the button `name`.
std::string Unpressable(const engine::Scene& scene, const std::string& name) {
  const std::vector<engine::Button*> named = ButtonsNamed(scene, name);
  const std::string quoted = "'" + engine::Printable(name) + "'";
  if (named.empty()) return "press: no button named " + quoted;
  // Press has already found no pressable button of this name, so one that is active and enabled
  // counts as covered. Names may repeat, and the reason given is that of the button nearest to
  // being pressable: with one covered and one inactive, the message says covered.
  for (const engine::Button* b : named)
    if (b->IsActiveAndEnabled())
      return "press: button " + quoted + " is covered by another control";
  for (const engine::Button* b : named)
    if (b->Object().ActiveInScene()) return "press: button " + quoted + " is disabled";
  return "press: button " + quoted + " is not active";
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> script, Dump dumpLine, std::ostream& output)
    : commands(std::move(script)), dump(std::move(dumpLine)), out(output) {}

// `frames 0` leaves the count at zero, so the loop goes straight on to the next command. `next`
// moves past a command before it runs, which is why GameQuit finds the last one carried out at
// `next - 1`.
bool ScriptPlayer::Advance(const engine::Scene& scene) {
  while (framesDue == 0 && !Failed() && next < commands.size()) CarryOut(commands[next++], scene);
  return framesDue > 0 && !Failed();
}

engine::Input ScriptPlayer::NextFrame(const engine::Scene&) {
  engine::Input input;
  for (int b = 0; b < 3; ++b) input.mouseHeld[b] = (held & (1 << b)) != 0;
  input.touchCount = touching;
  if (touching > 0) input.firstTouch = touchAt;
  eventLine = pointerDown ? pointerLine : 0;
  input.pointerPressed = std::exchange(pointerDown, false);
  input.pointerPosition = pointerAt;
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
    if (keyDown[k] || keyUp[k]) eventLine = std::max(eventLine, keyLine[k]);
    input.keyDown[k] = keyDown[k];
    input.keyUp[k] = keyUp[k];
    // For `key`, this snapshot carries the down edge, and only now does the up edge move in for
    // the frame after. Moving it before the copy above would put both edges on one frame.
    keyUp[k] = std::exchange(keyUpAfter[k], false);
    keyDown[k] = false;
  }
  if (framesDue > 0) --framesDue;
  return input;
}

void ScriptPlayer::CarryOut(const ScriptCommand& command, const engine::Scene& scene) {
  switch (command.kind) {
    case Kind::Frames: framesDue = command.frames; return;
    case Kind::Press: return Press(command, scene);
    case Kind::Hold: held = command.held; return;
    case Kind::Touch: return Touch(command, scene);
    case Kind::Release: touching = 0; return;
    case Kind::Touches:
      touching = command.touches;
      touchAt = command.touch;
      return;
    case Kind::Pointer:
      pointerDown = true;
      pointerLine = command.line;
      pointerAt = command.touch;
      return;
    case Kind::Key: keyUpAfter[static_cast<int>(command.key)] = true; [[fallthrough]];
    case Kind::KeyDown:
      keyDown[static_cast<int>(command.key)] = true;
      keyLine[static_cast<int>(command.key)] = command.line;
      return;
    case Kind::KeyUp:
      // Up on the next frame; a `key-down` of the same key then goes with it.
      keyUp[static_cast<int>(command.key)] = true;
      keyLine[static_cast<int>(command.key)] = command.line;
      return;
    case Kind::ExpectHash: return ExpectHash(command, scene);
    case Kind::Size:
      if (resizeScreen)
        resizeScreen(static_cast<int>(command.touch.x), static_cast<int>(command.touch.y));
      return;
    case Kind::Dump: out << (dump ? dump(scene) : std::string("{}")) << std::endl; return;
  }
}

void ScriptPlayer::Press(const ScriptCommand& command, const engine::Scene& scene) {
  for (engine::Button* button : engine::UiEventSystem::PressableButtons(scene)) {
    if (button->Object().Name() != command.button) continue;
    pointerDown = true;
    pointerLine = command.line;
    pointerAt = button->Rect().Resolve(scene.GetScreen()).Center();
    return;
  }
  Fail(command.line, Unpressable(scene, command.button));
}

void ScriptPlayer::Touch(const ScriptCommand& command, const engine::Scene& scene) {
  const engine::Screen& screen = scene.GetScreen();
  const glm::vec2 p = command.touch;
  // The far edges are exclusive: on a screen 800 wide, x = 799.5 passes and 800 fails.
  if (p.x >= static_cast<float>(screen.width) || p.y >= static_cast<float>(screen.height)) {
    std::ostringstream why;
    why << "touch: " << p.x << " " << p.y << " is off the " << screen.width << " x "
        << screen.height << " screen";
    return Fail(command.line, why.str());
  }
  touching = 1;
  touchAt = p;
  // The tap is pending apart from the touch, so a `release` before any frame lifts the touch but
  // the pointer still goes down.
  pointerDown = true;
  pointerLine = command.line;
  pointerAt = p;
}

void ScriptPlayer::ExpectHash(const ScriptCommand& command, const engine::Scene& scene) {
  const uint64_t hash = engine::StateHasher::OfScene(scene);
  if (hash == command.hash) return;
  hashDiffers = true;
  Fail(command.line, "expect-hash: the state hash is " + engine::StateHasher::Text(hash) +
                         ", not the expected " + engine::StateHasher::Text(command.hash));
}

void ScriptPlayer::GameQuit(const engine::Scene& scene) {
  // Hash checks need no further frame, so those next in line still run against the final scene.
  // What remains of a `frames` count cut short does not fail the script by itself.
  while (!Failed() && next < commands.size() && commands[next].kind == Kind::ExpectHash)
    ExpectHash(commands[next++], scene);
  if (Failed() || next == commands.size()) return;
  // Without a key or tap on that frame, the `frames` that ran it.
  const int line = eventLine > 0 ? eventLine : next > 0 ? commands[next - 1].line : 0;
  Fail(line, "the game quit; later commands would not run");
}

void ScriptPlayer::Fail(int line, const std::string& why) {
  error = "line " + std::to_string(line) + ": " + why;
}

}  // namespace driftwing
