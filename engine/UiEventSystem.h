#pragma once
// Hands the pointer's presses to buttons: each frame in which the pointer went
// down, the top-most enabled button of an active object under it is pressed.
// "Top-most" is drawing order: the screen item drawn last wins, and a panel
// that blocks presses, drawn above every button there, swallows the press.
// The scene needs one of these for its buttons to work.
//
// From a keyboard: Down and Up move a focus through the buttons a press
// would reach (in scene order, round at the ends; the first Down takes the
// first button, the first Up the last), and Enter presses the focused one,
// or, with none focused, puts the focus on the first.

#include <glm/glm.hpp>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {

class Button;
struct FrameRecord;
struct Input;
class Scene;
struct Screen;

class UiEventSystem : public Behaviour {
 public:
  void OnFrame(float dt) override;
  // The keyboard's focus, by its button's object name.
  void HashState(StateHasher& hasher) const override;
  // The button the keyboard's focus is on, or nullptr.
  Button* Focused() const { return focused_.Get(); }

  // The button a press at `pixel` lands on, or nullptr, in the scene as it
  // is now: the record is written again first, since what a frame did
  // before the press (a menu switched on by a contact) decides where it
  // lands. Only a frame with a press pays for that walk.
  static Button* PressTarget(const Scene& scene, glm::vec2 pixel);
  // The buttons a press at their centre would land on, in scene order: on
  // active objects, enabled, and not covered there.
  static std::vector<Button*> PressableButtons(const Scene& scene);

  // The same in a frame's record, on `screen`.
  static Button* PressTarget(const FrameRecord& record, const Screen& screen, glm::vec2 pixel);
  static std::vector<Button*> PressableButtons(const FrameRecord& record, const Screen& screen);

 private:
  void MoveFocus(const Input& input);
  void Focus(Button* button);

  Ref<Button> focused_;
};

}  // namespace engine
