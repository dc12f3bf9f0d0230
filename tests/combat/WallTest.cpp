// The arena's walls: placed on their edges before the first frame (and
// again when the arena changes), and
// faint until the player nears them, keeping their opacity while the player
// is on the other half.

#include <gtest/gtest.h>

#include <array>

#include "combat/Wall.h"
#include "tests/combat/CombatFixture.h"

namespace driftwing::testing {
namespace {

using Edge = Wall::PositionState;
// This order is shared: walls[k], the expected values and the four alphas of a step are all
// matched by the same index.
constexpr std::array<Edge, 4> kEdges{Edge::Left, Edge::Right, Edge::Top, Edge::Bottom};
constexpr engine::Color kTint{0.2f, 0.4f, 0.6f, 0.9f};

// Four walls in one scene, one for each edge, watch the same player. They start from the same
// position and scale, so any difference between them later is their own doing.
class WallTest : public CombatTest {
 protected:
  WallTest() : player(scene.CreateObject("Player")) {
    for (size_t k = 0; k < kEdges.size(); ++k) {
      engine::SceneObject& o = scene.CreateObject("Wall");
      o.GetTransform().SetPosition({1, 2, 0.5f});
      o.GetTransform().SetLocalScale({0.1f, 3, 1});
      o.AddComponent<engine::SpriteRenderer>(nullptr, glm::vec2(1), kTint);
      walls[k] = &o.AddComponent<Wall>();
      walls[k]->positionState = kEdges[k];
      walls[k]->playerTransform = player;
    }
  }

  engine::SceneObject& player;
  std::array<Wall*, 4> walls{};
};

// A wall moves on one axis only: the side walls on x, the top and bottom on y. Only the side walls
// are stretched, to twice the half height of 5 less 0.2.
TEST_F(WallTest, EachWallMovesOntoItsEdgeAndTheSideWallsSpanTheHeight) {
  Run(1);
  struct Expected {
    glm::vec3 position, scale;
  };
  const std::array<Expected, 4> expected{{
      {{-kHalfWidth, 2, 0.5f}, {0.1f, 9.8f, 1}},  // 2 hh less 0.2
      {{kHalfWidth, 2, 0.5f}, {0.1f, 9.8f, 1}},
      {{1, kHalfHeight, 0.5f}, {0.1f, 3, 1}},
      {{1, -kHalfHeight, 0.5f}, {0.1f, 3, 1}},
  }};
  for (size_t k = 0; k < walls.size(); ++k) {
    SCOPED_TRACE(k);
    const engine::Transform& t = walls[k]->GetTransform();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(t.Position()[axis], expected[k].position[axis], 1e-5f);
      EXPECT_NEAR(t.LocalScale()[axis], expected[k].scale[axis], 1e-5f);
    }
  }
}

// A window resized in play changes the arena: the walls move onto its new
// edges, and the side walls take its new height.
TEST_F(WallTest, AChangedArenaMovesTheWallsOntoItsNewEdges) {
  Run(1);
  // With the screen's shape unchanged, doubling the orthographic size doubles the half width along
  // with the half height.
  camera->SetOrthographicSize(2 * kHalfHeight);
  Run(1);
  const float hh = 2 * kHalfHeight, hw = 2 * kHalfWidth;
  EXPECT_NEAR(walls[0]->GetTransform().Position().x, -hw, 1e-5f);
  EXPECT_NEAR(walls[1]->GetTransform().Position().x, hw, 1e-5f);
  EXPECT_NEAR(walls[2]->GetTransform().Position().y, hh, 1e-5f);
  EXPECT_NEAR(walls[3]->GetTransform().Position().y, -hh, 1e-5f);
  EXPECT_NEAR(walls[0]->GetTransform().LocalScale().y, 2 * hh - Wall::kSideInset, 1e-5f);
  EXPECT_NEAR(walls[2]->GetTransform().LocalScale().y, 3, 1e-5f) << "the top strip's length stays";
}

TEST_F(WallTest, OpacityGrowsTowardsTheEdgeAndStaysWhileThePlayerIsOnTheOtherHalf) {
  const float hw = kHalfWidth, hh = kHalfHeight;
  struct Step {
    const char* what;
    glm::vec2 player;
    std::array<float, 4> alpha;  // left, right, top, bottom
  };
  // The steps build on each other, so their order matters. While the player is on a wall's half,
  // its alpha is the distance from the middle over the half size, but at least 0.3: half way gives
  // 0.5, a tenth gives 0.3. With the player on the middle line or beyond it, a wall keeps its last
  // value, as the right wall keeps 1 after the wrap.
  const Step steps[] = {
      {"on the middle lines: the first 0.3 stays", {0, 0}, {0.3f, 0.3f, 0.3f, 0.3f}},
      {"half way to the right edge", {hw / 2, 0}, {0.3f, 0.5f, 0.3f, 0.3f}},
      {"a tenth of the way: not above the faintest",
       {hw / 10, 0.8f * hh},
       {0.3f, 0.3f, 0.8f, 0.3f}},
      {"at the bottom right corner", {hw, -hh}, {0.3f, 1, 0.8f, 1}},
      {"wrapped to the left: the right wall stays bright",
       {-hw + 0.1f, -hh / 2},
       {(hw - 0.1f) / hw, 1, 0.8f, 0.5f}},
      {"in the middle again: every wall as it was", {0, 0}, {(hw - 0.1f) / hw, 1, 0.8f, 0.5f}},
      {"near the middle on the top left", {-0.2f * hw, 0.1f * hh}, {0.3f, 1, 0.3f, 0.5f}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    player.GetTransform().SetPosition({step.player, 0});
    Run(1);
    for (size_t k = 0; k < walls.size(); ++k) {
      EXPECT_NEAR(walls[k]->Alpha(), step.alpha[k], 1e-5f) << "wall " << k;
      // A wall may change only the alpha of its sprite, so red, green and blue are compared with
      // the tint it was made with.
      const engine::Color c = walls[k]->Object().GetComponent<engine::SpriteRenderer>()->GetColor();
      EXPECT_EQ(c.r, kTint.r);
      EXPECT_EQ(c.g, kTint.g);
      EXPECT_EQ(c.b, kTint.b);
      EXPECT_EQ(c.a, walls[k]->Alpha());
    }
  }
}

}  // namespace
}  // namespace driftwing::testing
