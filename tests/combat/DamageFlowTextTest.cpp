// The floating damage number: shows the hit, rises, fades, and its behaviour
// leaves the object (which stays, invisible) once the text is clear.

#include <gtest/gtest.h>

#include "combat/DamageFlowText.h"
#include "engine/Scene.h"
#include "engine/WorldText.h"
#include "scene/Effects.h"

namespace driftwing {
namespace {

TEST(DamageFlowTextTest, RisesFadesAndThenRemovesItselfLeavingTheText) {
  engine::Scene scene;
  scene.Load();
  engine::SceneObject& number = scene.Instantiate(DamageFlowTextTemplate(), {1, 2, 0});
  number.GetComponent<DamageFlowText>()->SetText(35);
  const engine::WorldText& text = *number.GetComponent<engine::WorldText>();
  EXPECT_EQ(text.Text(), "35");
  scene.RunFrame();
  EXPECT_NEAR(number.GetTransform().Position().y, 2 + 1.5f / 60, 1e-6);
  EXPECT_NEAR(text.GetColor().a, 1 - 3.0f / 60, 1e-6);
  for (int k = 0; k < 25 && number.GetComponent<DamageFlowText>(); ++k) scene.RunFrame();
  EXPECT_EQ(number.GetComponent<DamageFlowText>(), nullptr);
  EXPECT_LE(text.GetColor().a, 0);
  EXPECT_NEAR(number.GetTransform().Position().y, 2 + 1.5f / 60 * 20, 1e-3) << "gone after 1/3 s";
  EXPECT_FALSE(number.IsDestroyed());
}

}  // namespace
}  // namespace driftwing
