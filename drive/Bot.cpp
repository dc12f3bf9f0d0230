#include "drive/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "combat/Arena.h"
#include "controls/PlayerInput.h"
#include "engine/Button.h"
#include "engine/FloatMath.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"
#include "flow/GameController.h"
#include "flow/SessionNames.h"
#include "flow/UpgradeButton.h"
#include "levels/Base.h"

namespace driftwing {
namespace {

// The buttons of a game played straight through, one a screen; kShip
// stands for the button of the ship asked for.
constexpr std::string_view kShip = "";
constexpr std::string_view kPath[] = {kStartButtonName, kShip, kUpgradeButtonNames[0],
                                      kContinueButtonName, kBackToMenuButtonName};

bool IsShipButton(const engine::Button& button) {
  for (std::string_view name : kShipButtonNames)
    if (button.Object().Name() == name) return true;
  return false;
}

// Signed angle in degrees from `from` to `to`, counter-clockwise positive.
float SignedAngle(glm::vec2 from, glm::vec2 to) {
  return glm::degrees(engine::fmath::Atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)));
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
  engine::Input input = KeysOnly(scene);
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
  if (!ship) return button.Object().Name() == kShipButtonNames[0];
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
  if (!sparesBase) return false;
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
  // A crash turns the ship round: with a ship that near, the headings
  // opposite the base's are kept clear too.
  if (NearestShip(*arena, at) < crashWatchDistance)
    for (size_t k = 0, n = images.size(); k < n; ++k) images.push_back(2.0f * at - images[k]);
  return images;
}

float Bot::NearestShip(const ArenaHalfSize& arena, glm::vec2 at) const {
  float nearest = std::numeric_limits<float>::max();
  for (const EnemyRef& enemy : GameController::i->Enemies) {
    if (!IsLiving(enemy) || enemy.As<Base>()) continue;
    const glm::vec3 p = enemy->EnemyObject().GetTransform().Position();
    nearest = std::min(nearest, glm::length(ShortestOffset(arena, at, {p.x, p.y})));
  }
  return nearest;
}

float Bot::SpareTheBase(const engine::Scene& scene, const PlayerInput& player, float wanted) const {
  const glm::vec3 position = player.GetTransform().Position(), up = player.GetTransform().Up();
  const glm::vec2 at{position.x, position.y}, nose{up.x, up.y};
  const HeadingMask blocked = BlockedHeadings(BaseImages(scene, at), at, nose);
  const auto* movement = player.Object().GetComponent<ShipMovement>();
  const ShipMovement::InputState turning =
      movement ? movement->GetInput() : ShipMovement::InputState::None;
  // Free headings counter-clockwise (left) and clockwise (right) of the
  // nose, in whole steps.
  const auto run = [&](int direction, bool wantBlocked) {
    int k = 1;
    while (k < kHeadingSteps &&
           blocked[static_cast<size_t>((kHeadingSteps + direction * k) % kHeadingSteps)] ==
               wantBlocked)
      ++k;
    return static_cast<float>(k) * kHeadingStep;
  };
  if (blocked[0]) {
    // Out the nearer way; the way it is turning unless that is much longer
    // (the input acts a frame late: the nearer way could flip every frame).
    const float left = run(1, true), right = run(-1, true);
    if (turning == ShipMovement::InputState::Left && left < right + kKeepTurning) return 180;
    if (turning == ShipMovement::InputState::Right && right < left + kKeepTurning) return -180;
    return left <= right ? 180.0f : -180.0f;
  }
  const float left = run(1, false), right = run(-1, false);
  const float goal = std::fmod(wanted + 360.0f, 360.0f);
  const bool leftReaches = goal < left, rightReaches = 360.0f - goal < right;
  if (leftReaches && (!rightReaches || goal <= 180.0f)) return goal;
  if (rightReaches) return goal - 360.0f;
  // The goal is behind the base: it waits at the nearer edge of the free headings.
  return left <= right ? left - kHeadingStep : kHeadingStep - right;
}

Bot::HeadingMask Bot::BlockedHeadings(const std::vector<glm::vec2>& images, glm::vec2 at,
                                      glm::vec2 nose) const {
  HeadingMask blocked{};
  for (glm::vec2 image : images) {
    // Bolts do not wrap: only a straight line from here reaches.
    const glm::vec2 toBase = image - at;
    const float distance = glm::length(toBase);
    if (distance > boltReach + baseClearance) continue;
    const float clear = distance <= baseClearance
                            ? 90.0f
                            : glm::degrees(engine::fmath::Asin(baseClearance / distance));
    const float half = std::min(180.0f, clear + spareMarginDegrees);
    const float bearing = SignedAngle(nose, toBase);
    for (int k = 0; k < kHeadingSteps; ++k) {
      const float off = std::fmod(static_cast<float>(k) * kHeadingStep - bearing + 540.0f, 360.0f);
      if (std::abs(off - 180.0f) <= half) blocked[static_cast<size_t>(k)] = true;
    }
  }
  return blocked;
}

}  // namespace driftwing
