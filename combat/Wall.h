#pragma once
// One of the four sprites that mark the arena's edges. Placed on its edge
// before the first frame, and again whenever the arena changes (a window
// resized in play), it is faint while the player's ship is far from
// it and grows opaque as the ship approaches: 0.3 within 0.3 of the half
// width (or height) of the middle line, then linearly to 1 at the edge.
// While the ship is on the other half it keeps its last opacity, so a wall
// the ship has just wrapped through stays bright until the ship returns.

#include <cstdint>
#include <optional>

#include "combat/Arena.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"

namespace driftwing {

class Wall : public engine::Behaviour {
 public:
  enum class PositionState : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  // The side walls' length is the arena's height less this, so that they
  // stop short of the corners.
  static constexpr float kSideInset = 0.2f;

  engine::Ref<engine::SceneObject> playerTransform;  // the player's ship, set in the scene
  PositionState positionState = PositionState::Left;

  float Alpha() const { return alpha; }

  void OnCreate() override;
  // Moves the wall onto its edge; the side walls take the arena's height.
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  // Moves the wall onto its edge of `arena`.
  void Place(const ArenaHalfSize& arena);
  // The opacity for the player at `p`, or the last one while the player is
  // on the other half.
  float AlphaFor(glm::vec2 p, float hw, float hh) const;

  float minAlpha = 0.3f;
  float alpha = 0.3f;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::optional<ArenaHalfSize> placedOn;  // the arena it was placed on
};

}  // namespace driftwing
