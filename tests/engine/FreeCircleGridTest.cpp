#include "engine/FreeCircleGrid.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/Collider2D.h"

namespace {

using engine::Collider2D;
using engine::FreeCircleGrid;
using PairSet = std::set<std::pair<const Collider2D*, const Collider2D*>>;

// The grid knows a circle's collider only as who to name in a pair.
std::vector<std::unique_ptr<Collider2D>> MakeColliders(int count) {
  static const engine::ColliderShape circle = engine::CircleShape{};
  std::vector<std::unique_ptr<Collider2D>> colliders;
  for (int i = 0; i < count; ++i) colliders.push_back(std::make_unique<Collider2D>(circle));
  return colliders;
}

PairSet Unordered(const std::vector<FreeCircleGrid::Pair>& pairs) {
  PairSet set;
  for (const FreeCircleGrid::Pair& p : pairs) set.insert(std::minmax<const Collider2D*>(p.a, p.b));
  return set;
}

// Circles of two layers scattered over a small arena, most of them bolts,
// a few ships and, per case, some large triggers: the grid must find
// exactly the pairs a look at every pair finds, each once.
struct Scatter {
  int bolts;
  int large;
  float largeRadius;
};

class FreeCircleGridTest : public testing::TestWithParam<Scatter> {};

TEST_P(FreeCircleGridTest, FindsEveryOverlappingPairOnceWhateverTheSizes) {
  const Scatter scatter = GetParam();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-6.0f, 6.0f);
  const int ships = 6;
  const int count = scatter.bolts + ships + scatter.large;
  const std::vector<std::unique_ptr<Collider2D>> colliders = MakeColliders(count);
  std::vector<b2Transform> places(count);
  std::vector<FreeCircleGrid::Circle> circles;
  for (int i = 0; i < count; ++i) {
    const float radius = i < scatter.bolts ? 0.1f : i < scatter.bolts + ships ? 0.5f : scatter.largeRadius;
    places[i].Set(b2Vec2(place(random), place(random)), 0.0f);
    // Bolts on layer 9 never meet each other; everything meets across layers.
    const int layer = i < scatter.bolts ? 9 : 10;
    // Every third bolt shares a body with the next: they must never pair.
    const int body = i < scatter.bolts && i % 3 == 1 ? i - 1 : i;
    circles.push_back({places[i].p, radius, layer, &places[body], &places[i], colliders[i].get()});
  }
  std::array<uint16_t, FreeCircleGrid::kLayerCount> meets;
  meets.fill(0xFFFF);
  meets[9] = static_cast<uint16_t>(meets[9] & ~(1u << 9));

  FreeCircleGrid grid;
  for (const FreeCircleGrid::Circle& c : circles) grid.Add(c);
  grid.Build();
  std::vector<FreeCircleGrid::Pair> found;
  grid.TouchEachOther(meets, found);

  PairSet expected;
  for (size_t i = 0; i < circles.size(); ++i)
    for (size_t j = i + 1; j < circles.size(); ++j) {
      const auto& a = circles[i];
      const auto& b = circles[j];
      if (a.body == b.body || ((meets[a.layer] >> b.layer) & 1u) == 0) continue;
      if (FreeCircleGrid::CirclesOverlap(a.centre, a.radius, b.centre, b.radius))
        expected.insert(std::minmax<const Collider2D*>(a.collider, b.collider));
    }
  EXPECT_EQ(Unordered(found).size(), found.size()) << "a pair was found twice";
  EXPECT_EQ(Unordered(found), expected);
  EXPECT_FALSE(expected.empty());
  // The cell fits the common circle: large ones do not widen it.
  EXPECT_LT(grid.CellSize(), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Scatters, FreeCircleGridTest,
                         testing::Values(Scatter{300, 0, 0.0f}, Scatter{300, 1, 3.0f},
                                         Scatter{300, 5, 2.0f}, Scatter{60, 4, 4.0f}));

TEST(FreeCircleGridFixtureTest, AFixtureMeetsTheCirclesItOverlapsLargeOrSmall) {
  b2World world(b2Vec2(0.0f, 0.0f));
  b2BodyDef def;
  b2Body* wall = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(1.0f, 1.0f);
  Collider2D owner(engine::CircleShape{});
  b2FixtureDef fixtureDef;
  fixtureDef.shape = &box;
  fixtureDef.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
  b2Fixture* fixture = wall->CreateFixture(&fixtureDef);

  const auto colliders = MakeColliders(4);
  std::vector<b2Transform> places(4);
  const std::pair<b2Vec2, float> placed[] = {
      {{1.05f, 0.0f}, 0.1f},   // a bolt just touching the box
      {{1.3f, 0.0f}, 0.1f},    // a bolt clear of it
      {{4.5f, 0.0f}, 3.6f},    // a large circle reaching over it
      {{9.0f, 0.0f}, 3.6f}};   // a large circle clear of it
  FreeCircleGrid grid;
  for (int i = 0; i < 4; ++i) {
    places[i].Set(placed[i].first, 0.0f);
    grid.Add({places[i].p, placed[i].second, 9, &places[i], &places[i], colliders[i].get()});
  }
  // Bolts elsewhere, so that the large two are the odd ones.
  const auto more = MakeColliders(12);
  std::vector<b2Transform> at(12);
  for (int i = 0; i < 12; ++i) {
    at[i].Set(b2Vec2(-8.0f, static_cast<float>(i)), 0.0f);
    grid.Add({at[i].p, 0.1f, 9, &at[i], &at[i], more[i].get()});
  }
  grid.Build();
  std::vector<FreeCircleGrid::Pair> found;
  grid.TouchFixture(*fixture, wall->GetTransform(), 1u << 9, found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].a, &owner);
  const PairSet expected{std::minmax<const Collider2D*>(&owner, colliders[0].get()),
                         std::minmax<const Collider2D*>(&owner, colliders[2].get())};
  EXPECT_EQ(Unordered(found), expected);
  found.clear();
  grid.TouchFixture(*fixture, wall->GetTransform(), 1u << 10, found);
  EXPECT_TRUE(found.empty()) << "a layer the fixture does not meet";
}

}  // namespace
