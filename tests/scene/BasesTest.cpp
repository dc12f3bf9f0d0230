// The base templates: what each kind's row gives its station and its gun, and
// that a value a row leaves out is the component's own default.

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "levels/Base.h"
#include "levels/BaseFire.h"
#include "scene/Bases.h"

namespace driftwing {
namespace {

using E = LevelsData::EnemyType;

struct Built {
  const Base& base;
  const BaseFire& fire;
};

class BasesTest : public ::testing::Test {
 protected:
  // The kind's tree, built on an object of a scene that is not loaded, so
  // that no behaviour's call changes what the recipe wrote.
  Built Build(E kind) {
    engine::SceneObject& root = scene.CreateObject("Base");
    BaseTemplate(kind).Build(root);
    return {*root.GetComponent<Base>(), *root.GetComponentsInChildren<BaseFire>(true).at(0)};
  }
  engine::Scene scene;
};

TEST_F(BasesTest, APlainBaseKeepsTheDefaultsOfItsComponents) {
  engine::SceneObject& defaults = scene.CreateObject("Defaults");
  const Base& base = defaults.AddComponent<Base>();
  const BaseFire& fire = defaults.AddComponent<BaseFire>();
  for (E kind : {E::BronzeBase, E::ChampionBase}) {
    SCOPED_TRACE(LevelsData::Name(kind));
    const Built built = Build(kind);
    EXPECT_FLOAT_EQ(built.base.shield, base.shield);
    EXPECT_FLOAT_EQ(built.fire.timeToFireMax, fire.timeToFireMax);
    EXPECT_FLOAT_EQ(built.fire.bulletForce, fire.bulletForce);
    EXPECT_EQ(built.fire.dmg, fire.dmg);
  }
}

TEST_F(BasesTest, AFortifiedBaseGetsItsRow) {
  struct Case {
    E kind;
    float shield, timeToFireMax, bulletForce;
    int dmg;
  };
  constexpr Case kCases[] = {
      {E::FortifiedBronzeBase, 1000, 0.4f, 2.5f, 100},
      {E::FortifiedChampionBase, 4000, 0.3f, 3, 200},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(LevelsData::Name(c.kind));
    const Built built = Build(c.kind);
    EXPECT_FLOAT_EQ(built.base.shield, c.shield);
    EXPECT_FLOAT_EQ(built.fire.timeToFireMax, c.timeToFireMax);
    EXPECT_FLOAT_EQ(built.fire.bulletForce, c.bulletForce);
    EXPECT_EQ(built.fire.dmg, c.dmg);
  }
}

}  // namespace
}  // namespace driftwing
