#include "flow/Bot.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "combat/Arena.h"
#include "combat/PlayerInput.h"
#include "engine/Button.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"
#include "flow/GameController.h"
#include "flow/UpgradeButton.h"
#include "levels/Base.h"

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

bool IsLiving(const EnemyRef& enemy) {
  return enemy && !enemy->IsDead() && enemy->EnemyObject().ActiveInScene();
}

const Base* LivingBase() {
  for (const EnemyRef& enemy : GameController::i->Enemies)
    if (IsLiving(enemy))
      if (const Base* base = enemy.As<Base>()) return base;
  return nullptr;
}

}  // namespace

engine::Input Bot::NextFrame(const engine::Scene& scene) {
  engine::Input input;
  ++frame;
  const bool playing = GameController::i && GameController::i->isGameStarted;
  if (!playing && frame % pressPeriodFrames == 0) PressAButton(scene, input);
  if (playing) Steer(scene, input);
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

void Bot::Steer(const engine::Scene& scene, engine::Input& input) const {
  const PlayerInput* player = GameController::i->GetPlayer();
  if (!player) return;
  const glm::vec3 position = player->GetTransform().Position();
  const glm::vec2 at{position.x, position.y};
  const glm::vec3 up = player->GetTransform().Up();
  const glm::vec2 nose{up.x, up.y};
  const auto* body = player->Object().GetComponent<engine::Rigidbody2D>();
  const glm::vec2 velocity = body ? body->Velocity() : glm::vec2(0.0f);
  const std::optional<Target> target = ChooseTarget(scene, at);
  // With no ship to fight (the base's come back in a while) it flies on.
  float turn = 0;
  if (target)
    turn = TooNear(*target, velocity) ? SignedAngle(nose, -target->offset)
                                      : SignedAngle(nose, AimPoint(*target));
  if (sparesBase) turn = SpareTheBase(scene, *player, turn);
  // Mouse button 0 turns left (counter-clockwise), 1 right.
  if (turn > aimToleranceDegrees) input.mouseHeld[0] = true;
  if (turn < -aimToleranceDegrees) input.mouseHeld[1] = true;
}

std::optional<Bot::Target> Bot::ChooseTarget(const engine::Scene& scene, glm::vec2 at) const {
  const std::optional<ArenaHalfSize> arena = ArenaOf(scene);
  std::optional<Target> nearest, base;
  for (const EnemyRef& enemy : GameController::i->Enemies) {
    if (!IsLiving(enemy)) continue;
    const bool isBase = enemy.As<Base>() != nullptr;
    if (isBase && sparesBase) continue;
    const engine::SceneObject& object = enemy->EnemyObject();
    const glm::vec3 p = object.GetTransform().Position();
    const glm::vec2 offset = arena ? ShortestOffset(*arena, at, {p.x, p.y}) : glm::vec2(p) - at;
    const auto* body = object.GetComponent<engine::Rigidbody2D>();
    const Target seen{offset, body ? body->Velocity() : glm::vec2(0.0f)};
    if (isBase) base = seen;
    if (!nearest || glm::dot(offset, offset) < glm::dot(nearest->offset, nearest->offset))
      nearest = seen;
  }
  // Turning away from the nearest ship comes first; otherwise the base.
  if (base && nearest && glm::length(nearest->offset) >= keepAwayDistance) return base;
  return nearest;
}

bool Bot::TooNear(const Target& target, glm::vec2 velocity) const {
  const float distance = glm::length(target.offset);
  if (distance < keepAwayDistance) return true;
  // Closing in: the speed at which the gap shrinks.
  const float closing = -glm::dot(target.offset, target.velocity - velocity) / distance;
  return closing > 0 && (distance - keepAwayDistance) / closing < keepAwaySeconds;
}

glm::vec2 Bot::AimPoint(const Target& target) const {
  // Where a bolt leaving now meets the target flying straight on: the
  // smallest t > 0 with |offset + velocity t| = boltSpeed t.
  const glm::vec2 d = target.offset, v = target.velocity;
  const float a = glm::dot(v, v) - boltSpeed * boltSpeed;
  const float b = 2 * glm::dot(d, v);
  const float c = glm::dot(d, d);
  const float disc = b * b - 4 * a * c;
  if (a >= 0 || disc < 0) return d;  // a target as fast as the bolts: straight at it
  const float t = (-b - std::sqrt(disc)) / (2 * a);
  return t > 0 && boltSpeed * t <= boltReach ? d + v * t : d;
}

std::vector<glm::vec2> Bot::BaseImages(const engine::Scene& scene, glm::vec2 at) const {
  const Base* base = LivingBase();
  if (!base) return {};
  const glm::vec3 p = base->GetTransform().Position();
  std::vector<glm::vec2> images{{p.x, p.y}};
  const std::optional<ArenaHalfSize> arena = ArenaOf(scene);
  if (!arena) return images;
  // Near an edge the ship is about to fly out at the far one, where the
  // base lies the other way: its image beyond the near edge stands for that.
  const auto shift = [&](float c, float half) {
    if (c > half - wrapLookahead) return 2 * half;
    if (c < wrapLookahead - half) return -2 * half;
    return 0.0f;
  };
  const glm::vec2 step{shift(at.x, arena->hw), shift(at.y, arena->hh)};
  if (step.x != 0) images.push_back(images[0] + glm::vec2(step.x, 0));
  if (step.y != 0) images.push_back(images[0] + glm::vec2(0, step.y));
  if (step.x != 0 && step.y != 0) images.push_back(images[0] + step);
  return images;
}

float Bot::SpareTheBase(const engine::Scene& scene, const PlayerInput& player,
                        float wanted) const {
  const glm::vec3 position = player.GetTransform().Position(), up = player.GetTransform().Up();
  const glm::vec2 at{position.x, position.y}, nose{up.x, up.y};
  const auto* movement = player.Object().GetComponent<ShipMovement>();
  const ShipMovement::InputState turning =
      movement ? movement->GetInput() : ShipMovement::InputState::None;
  // Counter-clockwise from the nose, the headings free of every arc: up to
  // `left` turning left, down to `right` turning right (the nose at 0 and 360).
  float left = 360, right = 0;
  for (glm::vec2 image : BaseImages(scene, at)) {
    // Bolts do not wrap: only a straight line from here reaches.
    const glm::vec2 toBase = image - at;
    const float distance = glm::length(toBase);
    if (distance > boltReach + baseClearance) continue;
    const float clear = distance <= baseClearance
                            ? 90.0f
                            : glm::degrees(std::asin(baseClearance / distance));
    const float half = std::min(180.0f, clear + spareMarginDegrees);
    const float bearing = SignedAngle(nose, toBase);
    // In an arc: on out of it the way the ship is turning (the input acts a
    // frame late, so the nearer way could flip every frame), else the nearer
    // way, away from the base.
    if (std::abs(bearing) < half) {
      if (turning != ShipMovement::InputState::None)
        return turning == ShipMovement::InputState::Left ? 180.0f : -180.0f;
      return bearing > 0 ? -180.0f : 180.0f;
    }
    const float from = std::fmod(bearing - half + 360.0f, 360.0f);
    left = std::min(left, from);
    right = std::max(right, from + 2 * half);
  }
  const float goal = std::fmod(wanted + 360.0f, 360.0f);
  if (goal < left) return goal;           // left, short of every arc
  if (goal > right) return goal - 360.0f;  // right, short of every arc
  return left < 360.0f - right ? left : right - 360.0f;  // behind the base: wait at an edge
}

}  // namespace driftwing
