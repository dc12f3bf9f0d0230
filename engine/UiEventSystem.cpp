/*
 * Turns pointer presses and the Up, Down and Enter keys into button presses. Pointer and keyboard
 * share one hit test over a freshly collected draw list, so the keys reach just those buttons a
 * press at their centre would hit. The focus lasts between frames, and its place among the buttons
 * is looked up again at each key.
 */
#include "engine/UiEventSystem.h"

#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "engine/UiPanel.h"

namespace engine {

namespace {

// The button a press at `pixel` lands on in the picture `list`, or nullptr.
Button* TargetIn(const DrawList& list, const Screen& screen, glm::vec2 pixel) {
  // From the top of the picture down: the first thing under the pointer that
  // takes presses decides.
  for (auto it = list.screen.rbegin(); it != list.screen.rend(); ++it) {
    if (it->kind == DrawKind::Button) {
      auto* button = static_cast<Button*>(it->component);
      // A disabled button does not stop the search, so the press can reach what lies beneath it.
      if (button->IsEnabled() && button->Rect().Resolve(screen).Contains(pixel)) return button;
    } else if (it->kind == DrawKind::Panel) {
      auto* panel = static_cast<UiPanel*>(it->component);
      if (panel->BlocksPresses() && panel->Rect().Resolve(screen).Contains(pixel)) return nullptr;
    }
  }
  return nullptr;
}

}  // namespace

void UiEventSystem::OnFrame(float /*dt*/) {
  const Input& input = GetScene().GetInput();
  if (input.pointerPressed)
    if (Button* target = PressTarget(GetScene(), input.pointerPosition)) target->Press();
  if (input.KeyDown(Key::Up) || input.KeyDown(Key::Down) || input.KeyDown(Key::Enter))
    MoveFocus(input);
}

void UiEventSystem::MoveFocus(const Input& input) {
  const std::vector<Button*> buttons = PressableButtons(GetScene());
  if (buttons.empty()) return Focus(nullptr);
  const auto count = static_cast<int>(buttons.size());
  // Stays -1 also when the focused button can no longer be pressed; the keys then act as if
  // nothing had the focus.
  int at = -1;
  for (int k = 0; k < count; ++k)
    if (buttons[static_cast<size_t>(k)] == focused_.Get()) at = k;
  // Enter is tested first, so it wins over an arrow in the same frame.
  if (input.KeyDown(Key::Enter)) {
    if (at < 0) return Focus(buttons.front());
    return buttons[static_cast<size_t>(at)]->Press();
  }
  const int step = input.KeyDown(Key::Down) ? 1 : -1;
  // Adding count keeps the sum from going negative: of 3 buttons, Up from 0 gives (0 - 1 + 3) % 3
  // = 2, and Down from 2 gives 0.
  const int next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
  Focus(buttons[static_cast<size_t>(next)]);
}

void UiEventSystem::Focus(Button* button) {
  // Clearing the old button first leaves the flag set when the same button is focused again.
  if (Button* old = focused_.Get()) old->SetFocused(false);
  focused_ = button;
  if (button) button->SetFocused(true);
}

Button* UiEventSystem::PressTarget(const Scene& scene, glm::vec2 pixel) {
  DrawList list;
  CollectDrawList(scene, list);
  return TargetIn(list, scene.GetScreen(), pixel);
}

std::vector<Button*> UiEventSystem::PressableButtons(const Scene& scene) {
  DrawList list;
  CollectDrawList(scene, list);
  const Screen& screen = scene.GetScreen();
  std::vector<Button*> found;
  for (Button* button : scene.FindAll<Button>())
    if (TargetIn(list, screen, button->Rect().Resolve(screen).Center()) == button)
      found.push_back(button);
  return found;
}

void UiEventSystem::HashState(StateHasher& hasher) const {
  hasher.Add(static_cast<bool>(focused_));
  if (focused_) hasher.Add(focused_->Object().Name());
}

}  // namespace engine
