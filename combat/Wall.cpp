#include "combat/Wall.h"

#include <optional>

#include "combat/Arena.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"

namespace driftwing {

void Wall::OnCreate() {
  spriteRenderer = Object().GetComponent<engine::SpriteRenderer>();
  engine::RequireLink(*this, spriteRenderer, "SpriteRenderer (same object)");
}

// Without a main camera there is no arena to stand at the edge of. The scene
// hands the player's ship over once the wall is added: checked here.
void Wall::OnStart() {
  if (!engine::RequireLink(*this, playerTransform, "playerTransform (set by the scene)")) return;
  if (const std::optional<ArenaHalfSize> arena = ArenaOf(GetScene())) Place(*arena);
}

void Wall::Place(const ArenaHalfSize& arena) {
  placedOn = arena;
  engine::Transform& t = GetTransform();
  glm::vec3 p = t.Position();
  const glm::vec3 scale = t.LocalScale();
  const glm::vec3 sideScale{scale.x, 2 * arena.hh - kSideInset, scale.z};
  switch (positionState) {
    case PositionState::Left:
      p.x = -arena.hw;
      t.SetLocalScale(sideScale);
      break;
    case PositionState::Right:
      p.x = arena.hw;
      t.SetLocalScale(sideScale);
      break;
    case PositionState::Top: p.y = arena.hh; break;
    case PositionState::Bottom: p.y = -arena.hh; break;
  }
  t.SetPosition(p);
}

float Wall::AlphaFor(glm::vec2 p, float hw, float hh) const {
  // How far towards this wall the player is, 0 at the middle line, 1 at the
  // edge; nothing on the other half.
  std::optional<float> share;
  switch (positionState) {
    case PositionState::Left:
      if (p.x < 0) share = p.x / -hw;
      break;
    case PositionState::Right:
      if (p.x > 0) share = p.x / hw;
      break;
    case PositionState::Top:
      if (p.y > 0) share = p.y / hh;
      break;
    case PositionState::Bottom:
      if (p.y < 0) share = p.y / -hh;
      break;
  }
  if (!share) return alpha;
  return *share > minAlpha ? *share : minAlpha;
}

void Wall::OnFrame(float /*dt*/) {
  const std::optional<ArenaHalfSize> arena = ArenaOf(GetScene());
  if (!arena) return;
  if (!placedOn || placedOn->hw != arena->hw || placedOn->hh != arena->hh) Place(*arena);
  const glm::vec3 p = playerTransform->GetTransform().Position();
  alpha = AlphaFor({p.x, p.y}, arena->hw, arena->hh);
  engine::Color color = spriteRenderer->GetColor();
  color.a = alpha;
  spriteRenderer->SetColor(color);
}

}  // namespace driftwing
