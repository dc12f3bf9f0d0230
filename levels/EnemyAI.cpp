#include "levels/EnemyAI.h"

#include <array>

#include "combat/EffectSpawn.h"
#include "combat/Ship.h"
#include "combat/ShipFire.h"
#include "combat/ShipMovement.h"
#include "controls/PlayerInput.h"
#include "engine/ParticleEffect.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateHasher.h"
#include "flow/GameController.h"

namespace driftwing {

namespace {

struct LevelTraits {
  float chasingDelayMax;  // seconds of a pause
  float chasingTimeMax;   // seconds of a chase
  const char* color;
  bool canDmgOnlyPlayer;  // its bullets pass through other enemies and bases
};

// By Level, Bronze first.
constexpr std::array<LevelTraits, 5> kLevelTraits{{
    {5, 2, "FFCE00FF", false},
    {4, 3, "E07700FF", false},
    {3, 4, "E03700FF", false},
    {2, 5, "C900E0FF", true},
    {1, 6, "310091FF", true},
}};

// A Bronze pilot's first chase is short: it starts by drifting, not hunting.
constexpr float kBronzeFirstChaseMax = 0.8f;
// From this level on, a pilot steers at its own point during a pause.
constexpr EnemyAI::Level kFirstSteeringInPause = EnemyAI::Level::Gold;
// How far ahead of the nose the line runs that tells left from right.
constexpr float kNoseLine = 1000;
// The respawn effect shows when this many seconds are left.
constexpr float kRespawnEffectLead = 1;
// The points a pause may steer at, drawn once on creation.
constexpr std::array<glm::vec2, 3> kOwnPoints{{{0, 0}, {0, 1}, {0, -1}}};

}  // namespace

void EnemyAI::OnCreate() {
  movement = Object().GetComponent<ShipMovement>();
  ship = Object().GetComponent<Ship>();
  if (auto* player = GetScene().FindFirst<PlayerInput>()) playerTransform = player->Object();
  engine::RequireLink(*this, movement, "ShipMovement (same object)");
  engine::RequireLink(*this, ship, "Ship (same object)");
  engine::RequireLink(*this, playerTransform, "the player's ship");
  startPosition = GetTransform().Position();
  startRotation = GetTransform().Rotation();
  ownPoint = kOwnPoints[static_cast<size_t>(GetScene().Random().Range(0, 3))];
}

std::string_view EnemyAI::LevelColor(Level pilot) {
  const auto index = static_cast<size_t>(pilot);
  return index < kLevelTraits.size() ? kLevelTraits[index].color : std::string_view();
}

void EnemyAI::SetLevel(Level newLevel) {
  level = newLevel;
  const int index = static_cast<int>(level);
  if (index >= 0 && index < static_cast<int>(kLevelTraits.size())) {
    const LevelTraits& traits = kLevelTraits[static_cast<size_t>(index)];
    chasingDelayMax = traits.chasingDelayMax;
    chasingTimeMax = traits.chasingTimeMax;
    ChangeColor(traits.color);
    for (const engine::Ref<ShipFire>& gun : FirePoints)
      if (gun) gun->canDmgOnlyPlayer = traits.canDmgOnlyPlayer;
  }
  chasingTime = GetScene().Random().Range(0.0f, chasingTimeMax);
  chasingDelay = GetScene().Random().Range(0.0f, chasingDelayMax);
  if (level == Level::Bronze && chasingTime > kBronzeFirstChaseMax)
    chasingTime = kBronzeFirstChaseMax;
  isChasingTime = true;
}

void EnemyAI::ChangeColor(std::string_view colorHexCode) {
  const engine::Color color = GameController::HexRGBAToColor(colorHexCode);
  if (auto* sprite = Object().GetComponent<engine::SpriteRenderer>()) sprite->SetColor(color);
  for (const engine::Ref<engine::SceneObject>& effect : EnginesToColor) {
    if (!effect) continue;
    if (auto* particles = effect->GetComponent<engine::ParticleEffect>())
      particles->startColor = color;
  }
  if (shipMeshRenderer3d) shipMeshRenderer3d->GetMaterial().SetMainColor(color);
}

void EnemyAI::OnFrame(float dt) {
  // The hull may be destroyed on its own: the pilot is then dead, and stays.
  if (!ship) return;
  if (ship->IsDead()) {
    Object().SetActive(false);
    respawnTime = respawnTimeMax;
    return;
  }
  Chasing(dt);
}

void EnemyAI::Chasing(float dt) {
  if (isChasingTime) {
    chasingTime -= dt;
    if (chasingTime <= 0) {
      // The overshoot carries over; this frame keeps its steering.
      isChasingTime = false;
      chasingTime += chasingTimeMax;
    } else {
      const glm::vec3 target = playerTransform->GetTransform().Position();
      ChaseInput({target.x, target.y});
    }
    return;
  }
  chasingDelay -= dt;
  // Bronze and Silver pilots keep their last steering and fly in a circle.
  if (static_cast<int>(level) >= static_cast<int>(kFirstSteeringInPause)) ChaseInput(ownPoint);
  if (chasingDelay <= 0) {
    isChasingTime = true;
    chasingDelay += chasingDelayMax;
  }
}

float EnemyAI::IsLeft(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

void EnemyAI::ChaseInput(glm::vec2 chasePoint) {
  const glm::vec3 position = GetTransform().Position();
  const glm::vec2 a{position.x, position.y};
  const glm::vec2 b = a + movement->GetRotationVector() * kNoseLine;
  // Straight ahead or straight behind turns right.
  movement->SetInput(IsLeft(a, b, chasePoint) > 0 ? ShipMovement::InputState::Left
                                                  : ShipMovement::InputState::Right);
}

bool EnemyAI::IsDead() const { return !ship || ship->IsDead(); }

void EnemyAI::TryRespawn(float deltaTime) {
  // A pilot whose hull is gone has nothing to bring back.
  if (!canRespawn || !IsDead() || !ship) return;
  respawnTime -= deltaTime;
  if (respawnTime <= kRespawnEffectLead && respawnTime < respawnTimeMax &&
      canInstantiateRespawnParticles) {
    canInstantiateRespawnParticles = false;
    engine::SceneObject* parent =
        GameController::i ? GameController::i->BulletContainer.Get() : nullptr;
    SpawnEffect(GetScene(), pfRespawn, startPosition, parent);
  }
  if (respawnTime > 0) return;
  respawnTime = respawnTimeMax;
  ship->Restart();
  GetTransform().SetPosition(startPosition);
  GetTransform().SetRotation(startRotation);
  canInstantiateRespawnParticles = true;
  Object().SetActive(true);
}

void EnemyAI::HashState(engine::StateHasher& hasher) const {
  hasher.Add(static_cast<int32_t>(level));
  hasher.Add(static_cast<bool>(playerTransform));
  hasher.Add(chasingDelay);
  hasher.Add(chasingDelayMax);
  hasher.Add(chasingTime);
  hasher.Add(chasingTimeMax);
  hasher.Add(isChasingTime);
  hasher.Add(canRespawn);
  hasher.Add(respawnTime);
  hasher.Add(respawnTimeMax);
  hasher.Add(startPosition);
  hasher.Add(startRotation);
  hasher.Add(canInstantiateRespawnParticles);
  hasher.Add(ownPoint);
}

}  // namespace driftwing
