#pragma once
// Plays a script (drive/Script.h) as the scene's input source. Before every
// frame the loop calls Advance: the player carries out the commands up to
// the next frame that a `frames` count asks for, and says whether one is
// due. Pressing, holding, touching and keys shape the snapshots of the
// frames that follow; `dump` prints the game's JSON line at once. NextFrame
// returns the due frame's snapshot. Like the bot, it only reads the scene.
//   press NAME   a tap at the centre of the button, on the next frame
//   hold         mouse button 0 held (left, counter-clockwise), 1 (right)
//   touch X Y    one touch held there; the pointer goes down on its first frame
//   key          down on the next frame, up on the one after
//   touches, pointer, key-down, key-up   exactly that in the snapshots
//   expect-hash  compares the scene's state hash now; a mismatch fails
//   size         the screen changes before the next frame (Resize)
// A press of a button that is unknown, not active, disabled or covered, or a
// touch off the screen, stops the script as failed; so does the game quitting
// (Escape, the exit button) while commands remain that would not run.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "drive/Script.h"
#include "engine/InputSource.h"

namespace driftwing {

class ScriptPlayer : public engine::InputSource {
 public:
  // One JSON line (no line break) of what the scene shows.
  using Dump = std::function<std::string(const engine::Scene&)>;
  // Sets the scene's screen to that many pixels: the loop's, between frames.
  using Resize = std::function<void(int width, int height)>;

  // Dump lines go to `out`, which outlives the player.
  ScriptPlayer(std::vector<ScriptCommand> commands, Dump dump, std::ostream& out);

  // Carries out commands up to the next frame; false once the script has
  // ended or failed.
  bool Advance(const engine::Scene& scene);
  engine::Input NextFrame(const engine::Scene& scene) override;
  // Told that the game quit on the frame just run: checks the expect-hash
  // lines that end the script, and fails, naming the line whose key or tap
  // that frame carried, when any other command is left.
  void GameQuit(const engine::Scene& scene);

  void SetResize(Resize resize) { resizeScreen = std::move(resize); }

  bool Failed() const { return !error.empty(); }
  // Failed on an expect-hash whose hash differs from the scene's.
  bool HashDiffers() const { return hashDiffers; }
  // "line N: ..." when failed.
  const std::string& Error() const { return error; }

 private:
  void CarryOut(const ScriptCommand& command, const engine::Scene& scene);
  void Press(const ScriptCommand& command, const engine::Scene& scene);
  void Touch(const ScriptCommand& command, const engine::Scene& scene);
  void ExpectHash(const ScriptCommand& command, const engine::Scene& scene);
  void Fail(int line, const std::string& why);

  std::vector<ScriptCommand> commands;
  Dump dump;
  std::ostream& out;
  size_t next = 0;
  int64_t framesDue = 0;
  std::string error;
  bool hashDiffers = false;
  Resize resizeScreen;

  // What the coming frames hold.
  int held = 0;  // mouse buttons, as ScriptCommand::held
  int touching = 0;
  glm::vec2 touchAt{0.0f};
  bool pointerDown = false;  // on the next frame, at pointerAt
  glm::vec2 pointerAt{0.0f};
  bool keyDown[static_cast<int>(engine::Key::Count)] = {};
  bool keyUp[static_cast<int>(engine::Key::Count)] = {};
  bool keyUpAfter[static_cast<int>(engine::Key::Count)] = {};  // `key`: up the frame after
  // The lines that asked for the pending tap and keys, and the line of the
  // latest event the last frame carried (0: none).
  int pointerLine = 0;
  int keyLine[static_cast<int>(engine::Key::Count)] = {};
  int eventLine = 0;
};

}  // namespace driftwing
