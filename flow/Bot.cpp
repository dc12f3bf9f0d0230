#include "flow/Bot.h"

#include <cmath>
#include <limits>

#include "engine/Button.h"
#include "engine/Scene.h"
#include "combat/SceneNames.h"

namespace driftwing {
namespace {

// Signed angle in degrees from `from` to `to`, counter-clockwise positive.
float SignedAngle(glm::vec2 from, glm::vec2 to) {
  return glm::degrees(std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)));
}

}  // namespace

engine::Input Bot::NextFrame(const engine::Scene& scene) {
  engine::Input input;
  ++frame;
  if (frame % pressPeriodFrames == 0) PressAButton(scene, input);
  Steer(scene, input);
  return input;
}

void Bot::PressAButton(const engine::Scene& scene, engine::Input& input) const {
  for (const std::string& name : buttons) {
    for (engine::Button* button : scene.FindAll<engine::Button>()) {
      if (button->Object().Name() != name || !button->IsActiveAndEnabled()) continue;
      input.pointerPressed = true;
      input.pointerPosition = button->Rect().Resolve(scene.GetScreen()).Center();
      return;
    }
  }
}

void Bot::Steer(const engine::Scene& scene, engine::Input& input) const {
  engine::SceneObject* player = scene.Find("Player");
  engine::SceneObject* enemies = scene.Find(kEnemiesContainerName);
  if (!player || !enemies) return;
  const glm::vec3 at = player->GetTransform().Position();
  float nearest = std::numeric_limits<float>::max();
  glm::vec2 target{0.0f};
  for (size_t k = 0; k < enemies->ChildCount(); ++k) {
    const engine::SceneObject& enemy = enemies->Child(k);
    if (!enemy.ActiveInScene()) continue;
    const glm::vec3 d = enemy.GetTransform().Position() - at;
    const float distance = glm::dot(d, d);
    if (distance < nearest) {
      nearest = distance;
      target = {d.x, d.y};
    }
  }
  if (nearest == std::numeric_limits<float>::max()) return;
  const glm::vec3 nose = player->GetTransform().Up();
  const float turn = SignedAngle({nose.x, nose.y}, target);
  // Mouse button 0 turns left (counter-clockwise), 1 right.
  if (turn > aimToleranceDegrees) input.mouseHeld[0] = true;
  if (turn < -aimToleranceDegrees) input.mouseHeld[1] = true;
}

}  // namespace driftwing
