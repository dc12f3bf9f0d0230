/*
 * Turns each frame's input into button presses and keyboard focus. Pointer and keys share one hit
 * test over the scene's frame record, so the keys reach just those buttons that a press at their
 * centre would hit. The overloads taking a Scene have the record written before they read it;
 * those taking a record work from their arguments alone.
 */
#include "engine/UiEventSystem.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/FrameRecord.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"

namespace engine {

void UiEventSystem::OnFrame(float /*dt*/) {
  const Scene& scene = GetScene();
  const Input& input = scene.GetInput();
  if (input.pointerPressed)
    if (Button* target = PressTarget(scene, input.pointerPosition)) target->Press();
  if (input.KeyDown(Key::Up) || input.KeyDown(Key::Down) || input.KeyDown(Key::Enter))
    MoveFocus(input);
}

void UiEventSystem::MoveFocus(const Input& input) {
  const std::vector<Button*> buttons = PressableButtons(GetScene());
  if (buttons.empty()) return Focus(nullptr);
  const auto count = static_cast<int>(buttons.size());
  // Stays -1 when nothing is focused or the focused button can't be pressed now, so a stale focus
  // counts as none.
  int at = -1;
  for (int k = 0; k < count; ++k)
    if (buttons[static_cast<size_t>(k)] == focused_.Get()) at = k;
  // Enter wins over the arrows; without a usable focus it focuses the first button and presses
  // nothing.
  if (input.KeyDown(Key::Enter)) {
    if (at < 0) return Focus(buttons.front());
    return buttons[static_cast<size_t>(at)]->Press();
  }
  const int step = input.KeyDown(Key::Down) ? 1 : -1;
  // Adding count keeps the remainder from going negative: of 3 buttons, Up from 0 gives (0 - 1 +
  // 3) % 3 = 2.
  const int next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
  Focus(buttons[static_cast<size_t>(next)]);
}

void UiEventSystem::Focus(Button* button) {
  // Cleared before the new one is set, so focusing the same button again leaves it focused.
  if (Button* old = focused_.Get()) old->SetFocused(false);
  focused_ = button;
  if (button) button->SetFocused(true);
}

Button* UiEventSystem::PressTarget(const FrameRecord& record, const Screen& screen,
                                  glm::vec2 pixel) {
  // From the top of the picture down: the first thing under the pointer that
  // takes presses decides.
  for (auto it = record.presses.rbegin(); it != record.presses.rend(); ++it) {
    if (!it->rect.Resolve(screen).Contains(pixel)) continue;
    if (!it->isButton) return nullptr;  // a panel that blocks presses
    // A disabled or vanished button lets the search go on to what lies beneath.
    if (it->enabled && it->button) return it->button.Get();
  }
  return nullptr;
}

std::vector<Button*> UiEventSystem::PressableButtons(const FrameRecord& record,
                                                     const Screen& screen) {
  std::vector<const PressItem*> inSceneOrder;
  for (const PressItem& item : record.presses)
    if (item.isButton && item.button) inSceneOrder.push_back(&item);
  std::sort(inSceneOrder.begin(), inSceneOrder.end(), [](const PressItem* a, const PressItem* b) {
    return a->key.sequence < b->key.sequence;
  });
  std::vector<Button*> found;
  for (const PressItem* item : inSceneOrder) {
    Button* button = item->button.Get();
    // Drops disabled buttons and those covered at their centre, even if an edge still shows.
    if (PressTarget(record, screen, item->rect.Resolve(screen).Center()) == button)
      found.push_back(button);
  }
  return found;
}

Button* UiEventSystem::PressTarget(const Scene& scene, glm::vec2 pixel) {
  scene.WriteRecord();
  return PressTarget(scene.Record(), scene.GetScreen(), pixel);
}

std::vector<Button*> UiEventSystem::PressableButtons(const Scene& scene) {
  scene.WriteRecord();
  return PressableButtons(scene.Record(), scene.GetScreen());
}

void UiEventSystem::HashState(StateHasher& hasher) const {
  hasher.Add(static_cast<bool>(focused_));
  if (focused_) hasher.Add(focused_->Object().Name());
}

}  // namespace engine
