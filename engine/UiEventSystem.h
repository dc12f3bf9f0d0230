#pragma once
// Hands the pointer's presses to buttons: each frame in which the pointer went
// down, the top-most enabled button of an active object under it is pressed.
// "Top-most" is drawing order: the screen item drawn last wins, and a panel
// that blocks presses, drawn above every button there, swallows the press.
// The scene needs one of these for its buttons to work.

#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"

namespace engine {

class Button;
class Scene;

class UiEventSystem : public Behaviour {
 public:
  void OnFrame(float dt) override;

  // The button a press at `pixel` lands on, or nullptr.
  static Button* PressTarget(const Scene& scene, glm::vec2 pixel);
  // The buttons a press at their centre would land on, in scene order: on
  // active objects, enabled, and not covered there.
  static std::vector<Button*> PressableButtons(const Scene& scene);
};

}  // namespace engine
