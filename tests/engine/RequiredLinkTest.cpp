// A link a behaviour cannot work without: missing, it is an error naming the
// behaviour, its object and the link, and the behaviour is switched off; a
// program that asks for it (a debug build) stops there. Set, nothing is said.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "tests/support/LogWatch.h"

namespace {

class Needy : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> partner;
  int frames = 0;

  void OnCreate() override { engine::RequireLink(*this, partner, "partner"); }
  void OnFrame(float /*dt*/) override { ++frames; }
};

TEST(RequiredLinkTest, AMissingLinkIsAnErrorAndTheBehaviourIsSwitchedOff) {
  testsupport::AllowLoggedError("required link");
  engine::Scene scene;
  auto& needy = scene.CreateObject("Lonely").AddComponent<Needy>();
  scene.Load();
  scene.RunFrame();
  EXPECT_TRUE(scene.Log().Contains(engine::LogLevel::Error,
                                   "Needy on \"Lonely\": required link partner is missing"));
  EXPECT_FALSE(needy.IsEnabled());
  EXPECT_EQ(needy.frames, 0);
}

TEST(RequiredLinkTest, ALinkSetIsQuiet) {
  engine::Scene scene;
  engine::SceneObject& partner = scene.CreateObject("Partner");
  auto& needy = scene.CreateObject("Paired").AddComponent<Needy>();
  needy.partner = partner;
  scene.Load();
  scene.RunFrame();
  EXPECT_TRUE(needy.IsEnabled());
  EXPECT_EQ(needy.frames, 1);
}

// Death tests need a process to fork; the web build's GoogleTest has none.
#if GTEST_HAS_DEATH_TEST
TEST(RequiredLinkDeathTest, StopsTheProgramWhenMissingLinksStopIt) {
  testsupport::AllowLoggedError("required link");
  engine::Scene scene;
  scene.Load();
  EXPECT_DEATH(
      {
        engine::SetMissingLinkStops(true);
        scene.CreateObject("Lonely").AddComponent<Needy>();
      },
      "Needy on \"Lonely\": required link partner is missing");
}
#endif

}  // namespace
