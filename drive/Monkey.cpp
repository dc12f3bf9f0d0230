#include "drive/Monkey.h"

#include <string_view>
#include <vector>

#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"
#include "flow/SessionNames.h"

namespace driftwing {
namespace {

using Move = Monkey::Move;

struct MoveChance {
  Move move;
  uint64_t weight;  // out of the weights' sum, per frame
};

// Mostly it lets frames run, so that a fight can happen between its moves.
constexpr MoveChance kMoves[] = {
    {Move::Nothing, 90},
    {Move::Press, 2},
    {Move::Steer, 6},
    {Move::Tap, 2},
};

// Buttons that end the game: never pressed, and a tap that would land on
// one is dropped.
constexpr std::string_view kSparedButtons[] = {kExitButtonName};

bool Spared(const engine::Button& button) {
  for (std::string_view name : kSparedButtons)
    if (button.Object().Name() == name) return true;
  return false;
}

}  // namespace

engine::Input Monkey::NextFrame(const engine::Scene& scene) {
  engine::Input input;
  switch (DrawMove()) {
    case Move::Nothing: break;
    case Move::Press: Press(scene, input); break;
    case Move::Steer: Steer(); break;
    case Move::Tap: Tap(scene, input); break;
  }
  if (held >= 0) input.mouseHeld[held] = true;
  return input;
}

uint64_t Monkey::Draw() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Monkey::Below(uint64_t n) {
  // Rejection keeps the draw unbiased: drop the top partial copy of the range.
  const uint64_t limit = (0 - n) % n;
  uint64_t r;
  do {
    r = Draw();
  } while (r < limit);
  return r % n;
}

Move Monkey::DrawMove() {
  uint64_t total = 0;
  for (const MoveChance& m : kMoves) total += m.weight;
  uint64_t r = Below(total);
  for (const MoveChance& m : kMoves) {
    if (r < m.weight) return m.move;
    r -= m.weight;
  }
  return Move::Nothing;
}

void Monkey::Press(const engine::Scene& scene, engine::Input& input) {
  std::vector<engine::Button*> buttons;
  for (engine::Button* b : engine::UiEventSystem::PressableButtons(scene))
    if (!Spared(*b)) buttons.push_back(b);
  if (buttons.empty()) return;
  const engine::Button& button = *buttons[Below(buttons.size())];
  input.pointerPressed = true;
  input.pointerPosition = button.Rect().Resolve(scene.GetScreen()).Center();
}

void Monkey::Steer() { held = static_cast<int>(Below(3)) - 1; }

void Monkey::Tap(const engine::Scene& scene, engine::Input& input) {
  const engine::Screen& screen = scene.GetScreen();
  if (screen.width <= 0 || screen.height <= 0) return;
  const glm::vec2 at{static_cast<float>(Below(static_cast<uint64_t>(screen.width))),
                     static_cast<float>(Below(static_cast<uint64_t>(screen.height)))};
  if (const engine::Button* target = engine::UiEventSystem::PressTarget(scene, at);
      target && Spared(*target))
    return;
  input.touchCount = 1;
  input.firstTouch = at;
  input.pointerPressed = true;
  input.pointerPosition = at;
}

}  // namespace driftwing
