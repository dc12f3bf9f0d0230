// A behaviour whose scene left a required link unset says so when it is
// created: an error naming the behaviour, its object and the link (and, in
// debug builds, an assertion).

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "flow/HudLine.h"
#include "flow/Wiring.h"
#include "tests/support/LogWatch.h"

// Where GoogleTest has no death tests (the web build's), a release build
// runs the statement, as EXPECT_DEBUG_DEATH does there.
#if !GTEST_HAS_DEATH_TEST && defined(NDEBUG)
#define EXPECT_DEBUG_DEATH(statement, regex) statement
#endif

namespace driftwing {
namespace {

TEST(WiringTest, EveryLinkSetPassesQuietly) {
  engine::Scene scene;
  engine::SceneObject& hud = scene.CreateObject("Hud");
  auto& line = hud.AddComponent<HudLine>();
  line.line = hud.CreateChild("Line").AddComponent<engine::TextLabel>();
  engine::Log::Clear();
  scene.Load();
  EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "is not set"));
}

TEST(WiringTest, AMissingLinkIsAnErrorNamingItAtCreation) {
  testsupport::AllowLoggedError("is not set");
  engine::Log::Clear();
  engine::Scene scene;
  scene.CreateObject("Hud").AddComponent<HudLine>();
  EXPECT_DEBUG_DEATH(scene.Load(), "a required link is not set");
#ifdef NDEBUG
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "HudLine on 'Hud': line is not set"));
#endif
}

TEST(WiringTest, EachMissingLinkIsNamed) {
  testsupport::AllowLoggedError("is not set");
  engine::Log::Clear();
  engine::Scene scene;
  auto& label = scene.CreateObject("Label").AddComponent<engine::TextLabel>();
  bool all = true;
  EXPECT_DEBUG_DEATH(all = CheckWiring(label, "Owner's", {{"a", true}, {"b", false}, {"c", false}}),
                     "a required link is not set");
#ifdef NDEBUG
  EXPECT_FALSE(all);
  EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, ": a is not set"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Owner's on 'Label': b is not set"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Owner's on 'Label': c is not set"));
#endif
}

}  // namespace
}  // namespace driftwing
