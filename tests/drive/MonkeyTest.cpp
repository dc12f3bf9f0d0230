// The monkey: random presses, steering and taps that repeat from its seed,
// never on the exit button, never a key, and never a draw of the game's own
// random source.

#include <gtest/gtest.h>

#include <vector>

#include "drive/Monkey.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"

namespace {

constexpr int kFrames = 20000;

// The upper half of the screen is the exit button, the lower half "Go".
class MonkeyTest : public ::testing::Test {
 protected:
  MonkeyTest() {
    scene.CreateObject("EventSystem").AddComponent<engine::UiEventSystem>();
    AddButton("ExitButton", 320);
    AddButton("Go", 960);
    scene.Load();
  }

  void AddButton(const char* name, float centreY) {
    scene.CreateObject(name).AddComponent<engine::Button>(
        engine::UiRect{{0.5f, 0.0f}, {0.0f, centreY}, {720.0f, 640.0f}}, engine::PanelStyle{},
        [] {});
  }

  std::vector<engine::Input> Play(uint64_t seed) {
    driftwing::Monkey monkey(seed);
    std::vector<engine::Input> frames;
    for (int k = 0; k < kFrames; ++k) frames.push_back(monkey.NextFrame(scene));
    return frames;
  }

  static bool Same(const engine::Input& a, const engine::Input& b) {
    return a.mouseHeld[0] == b.mouseHeld[0] && a.mouseHeld[1] == b.mouseHeld[1] &&
           a.touchCount == b.touchCount && a.firstTouch == b.firstTouch &&
           a.pointerPressed == b.pointerPressed && a.pointerPosition == b.pointerPosition;
  }

  engine::Scene scene;
};

TEST_F(MonkeyTest, PressesSteersAndTapsButNeverTheExitButtonNorAKey) {
  int presses = 0, taps = 0, left = 0, right = 0;
  for (const engine::Input& in : Play(1)) {
    ASSERT_FALSE(in.mouseHeld[0] && in.mouseHeld[1]);
    ASSERT_FALSE(in.mouseHeld[2]);
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
      ASSERT_FALSE(in.keyDown[k] || in.keyUp[k]);
    left += in.mouseHeld[0];
    right += in.mouseHeld[1];
    if (!in.pointerPressed) continue;
    const engine::Button* target = engine::UiEventSystem::PressTarget(scene, in.pointerPosition);
    ASSERT_NE(target, nullptr);  // the two buttons cover the screen
    ASSERT_EQ(target->Object().Name(), "Go");
    in.touchCount > 0 ? ++taps : ++presses;
  }
  // Each move comes up often enough to matter in a soak.
  EXPECT_GT(presses, kFrames / 100);
  EXPECT_GT(taps, kFrames / 200);
  EXPECT_GT(left, kFrames / 10);
  EXPECT_GT(right, kFrames / 10);
}

TEST_F(MonkeyTest, RepeatsFromItsSeedAndLeavesTheGamesRandomSourceAlone) {
  scene.Random().Seed(7);
  const std::vector<engine::Input> first = Play(42), again = Play(42), other = Play(43);
  const int drawn = scene.Random().Range(0, 1 << 30);
  scene.Random().Seed(7);
  EXPECT_EQ(drawn, scene.Random().Range(0, 1 << 30));

  int differ = 0;
  for (int k = 0; k < kFrames; ++k) {
    ASSERT_TRUE(Same(first[k], again[k])) << "frame " << k;
    differ += !Same(first[k], other[k]);
  }
  EXPECT_GT(differ, kFrames / 10);
}

}  // namespace
