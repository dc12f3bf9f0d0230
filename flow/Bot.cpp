#include "flow/Bot.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "combat/PlayerInput.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"
#include "flow/GameController.h"
#include "flow/UpgradeButton.h"

namespace driftwing {
namespace {

// The buttons of a game played straight through, one a screen; kShip
// stands for the button of the ship asked for.
constexpr std::string_view kShip = "";
constexpr std::string_view kPath[] = {"StartButton", kShip, "Upgrade1Text", "ContinueButton",
                                      "BackToMenuButton"};
constexpr std::string_view kShipButtons[] = {"Ship1Text", "Ship2Text", "Ship3Text", "Ship4Text"};

bool IsShipButton(const engine::Button& button) {
  for (std::string_view name : kShipButtons)
    if (button.Object().Name() == name) return true;
  return false;
}

// Signed angle in degrees from `from` to `to`, counter-clockwise positive.
float SignedAngle(glm::vec2 from, glm::vec2 to) {
  return glm::degrees(std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)));
}

}  // namespace

engine::Input Bot::NextFrame(const engine::Scene& scene) {
  engine::Input input;
  ++frame;
  const bool playing = GameController::i && GameController::i->isGameStarted;
  if (!playing && frame % pressPeriodFrames == 0) PressAButton(scene, input);
  if (playing) Steer(input);
  return input;
}

void Bot::PressAButton(const engine::Scene& scene, engine::Input& input) const {
  const engine::Button* button = ButtonToPress(scene);
  if (!button) return;
  input.pointerPressed = true;
  input.pointerPosition = button->Rect().Resolve(scene.GetScreen()).Center();
}

const engine::Button* Bot::ButtonToPress(const engine::Scene& scene) const {
  const std::vector<engine::Button*> pressable = engine::UiEventSystem::PressableButtons(scene);
  for (std::string_view name : kPath)
    for (const engine::Button* button : pressable)
      if (name == kShip ? IsTheShip(*button) : button->Object().Name() == name) return button;
  return nullptr;
}

bool Bot::IsTheShip(const engine::Button& button) const {
  if (!IsShipButton(button)) return false;
  if (!ship) return button.Object().Name() == kShipButtons[0];
  const auto* choice = button.Object().GetComponent<UpgradeButton>();
  return choice && choice->id == static_cast<int>(*ship);
}

void Bot::Steer(engine::Input& input) const {
  const PlayerInput* player = GameController::i->GetPlayer();
  if (!player) return;
  const glm::vec3 at = player->GetTransform().Position();
  float nearest = std::numeric_limits<float>::max();
  glm::vec2 target{0.0f};
  for (const EnemyRef& enemy : GameController::i->Enemies) {
    if (!enemy || enemy->IsDead() || !enemy->EnemyObject().ActiveInScene()) continue;
    const glm::vec3 d = enemy->EnemyObject().GetTransform().Position() - at;
    const float distance = glm::dot(d, d);
    if (distance >= nearest) continue;
    nearest = distance;
    target = {d.x, d.y};
  }
  if (nearest == std::numeric_limits<float>::max()) return;
  if (nearest < keepAwayDistance * keepAwayDistance) target = -target;
  const glm::vec3 nose = player->GetTransform().Up();
  const float turn = SignedAngle({nose.x, nose.y}, target);
  // Mouse button 0 turns left (counter-clockwise), 1 right.
  if (turn > aimToleranceDegrees) input.mouseHeld[0] = true;
  if (turn < -aimToleranceDegrees) input.mouseHeld[1] = true;
}

}  // namespace driftwing
