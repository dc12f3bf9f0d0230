// The frame's input comes from the scene's one input source, asked once
// before every frame; every behaviour of that frame reads the same snapshot.
// A frame gate handed to the frame sees that snapshot first.

#include <gtest/gtest.h>

#include <vector>

#include "engine/FrameGate.h"
#include "engine/InputSource.h"
#include "engine/Scene.h"

namespace {

// Numbers its snapshots: the n-th frame gets the first touch at (n, 0).
class CountingSource : public engine::InputSource {
 public:
  engine::Input NextFrame(const engine::Scene&) override {
    engine::Input input;
    input.firstTouch = {static_cast<float>(++calls), 0.0f};
    return input;
  }
  int calls = 0;
};

// Writes down the snapshot it sees in each call.
class Reader : public engine::Behaviour {
 public:
  void OnFrame(float) override { seen.push_back(GetScene().GetInput().firstTouch.x); }
  void OnLateFrame(float) override { seen.push_back(GetScene().GetInput().firstTouch.x); }
  std::vector<float> seen;
};

TEST(InputSourceTest, AskedOncePerFrameAndReadAlikeByEveryBehaviour) {
  CountingSource source;
  engine::Scene scene;
  scene.SetInputSource(&source);
  auto& first = scene.CreateObject("first").AddComponent<Reader>();
  auto& second = scene.CreateObject("second").AddComponent<Reader>();
  scene.Load();
  for (int k = 0; k < 3; ++k) scene.RunFrame();
  EXPECT_EQ(source.calls, 3);
  const std::vector<float> expected{1, 1, 2, 2, 3, 3};
  EXPECT_EQ(first.seen, expected);
  EXPECT_EQ(second.seen, expected);
}

TEST(InputSourceTest, AHandFilledPressReachesOneFrameAndAHeldButtonStays) {
  engine::ManualInput source;
  engine::Scene scene;
  scene.SetInputSource(&source);
  scene.Load();
  source.next.pointerPressed = true;
  source.next.mouseHeld[1] = true;
  source.next.keyDown[static_cast<int>(engine::Key::Escape)] = true;
  scene.RunFrame();
  EXPECT_TRUE(scene.GetInput().pointerPressed);
  EXPECT_TRUE(scene.GetInput().KeyDown(engine::Key::Escape));
  scene.RunFrame();
  EXPECT_FALSE(scene.GetInput().pointerPressed);
  EXPECT_FALSE(scene.GetInput().KeyDown(engine::Key::Escape));
  EXPECT_TRUE(scene.GetInput().MouseHeld(1));
}

TEST(InputSourceTest, WithoutASourceTheSnapshotSetByHandStays) {
  engine::Scene scene;
  scene.Load();
  engine::Input input;
  input.mouseHeld[0] = true;
  scene.SetInput(input);
  scene.RunFrame();
  scene.RunFrame();
  EXPECT_TRUE(scene.GetInput().MouseHeld(0));
}

// Holds the frames it is told to, writing down the snapshot each one brought.
class HoldingGate : public engine::FrameGate {
 public:
  bool MayRunFrame(engine::Scene& scene) override {
    seen.push_back(scene.GetInput().firstTouch.x);
    return !hold;
  }
  bool hold = false;
  std::vector<float> seen;
};

class Starter : public engine::Behaviour {
 public:
  void OnStart() override { started = true; }
  bool started = false;
};

TEST(InputSourceTest, AHeldFrameTakesItsSnapshotAndCountsButRunsNoBehaviour) {
  CountingSource source;
  HoldingGate gate;
  engine::Scene scene;
  scene.SetInputSource(&source);
  auto& reader = scene.CreateObject("reader").AddComponent<Reader>();
  scene.Load();
  scene.RunFrame(&gate);
  gate.hold = true;
  auto& late = scene.CreateObject("late").AddComponent<Starter>();
  scene.RunFrame(&gate);
  scene.RunFrame(&gate);
  EXPECT_FALSE(late.started) << "held frames start nothing";
  gate.hold = false;
  scene.RunFrame(&gate);
  scene.RunFrame();  // no gate: nothing holds it
  EXPECT_EQ(gate.seen, (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(reader.seen, (std::vector<float>{1, 1, 4, 4, 5, 5}));
  EXPECT_EQ(scene.FrameCount(), 5u);
  EXPECT_TRUE(late.started);
}

}  // namespace
