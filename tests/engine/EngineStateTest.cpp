// Each scene keeps its own engine state: two scenes in one process share no
// life slots, no pool blocks, no spare vectors, no random draws and no log
// lines; and a Ref that outlives its scene reads empty, then and after.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

using engine::Ref;
using engine::Scene;
using engine::SceneObject;

namespace {

// A size of its own, so that its blocks go round among these tests alone.
class Hefty : public engine::Behaviour {
 public:
  std::array<char, 700> payload{};
};

TEST(EngineStateTest, TwoScenesHoldTheirObjectsInSlotsAndBlocksOfTheirOwn) {
  Scene a, b;
  ASSERT_NE(&a.Engine().slots, &b.Engine().slots);
  a.Load();
  b.Load();
  SceneObject& kept = a.CreateObject("kept");
  const Ref<Hefty> keptPart(kept.AddComponent<Hefty>());

  // A block freed in one scene goes back to that scene's pool alone.
  SceneObject& gone = a.CreateObject("gone");
  const void* freedBlock = &gone.AddComponent<Hefty>();
  const Ref<SceneObject> goneRef(gone);
  gone.Destroy();
  a.RunFrame();
  ASSERT_FALSE(goneRef);
  std::vector<Ref<Hefty>> inB;
  for (int k = 0; k < 300; ++k) {
    Hefty& made = b.CreateObject("b").AddComponent<Hefty>();
    EXPECT_NE(static_cast<const void*>(&made), freedBlock) << "scene b got a block scene a freed";
    inB.emplace_back(made);
  }
  bool reused = false;  // at once, or behind the other free blocks under the sanitizer
  for (int k = 0; k < 300 && !reused; ++k)
    reused = &a.CreateObject("a").AddComponent<Hefty>() == freedBlock;
  EXPECT_TRUE(reused) << "scene a never handed out the block it freed";

  // Freeing every object of b leaves a's Refs alone, and b's read empty.
  for (size_t k = b.RootCount(); k-- > 0;) b.Root(k).Destroy();
  b.RunFrame();
  for (const Ref<Hefty>& ref : inB) EXPECT_FALSE(ref);
  EXPECT_EQ(keptPart.Get(), kept.GetComponent<Hefty>());
}

TEST(EngineStateTest, TwoScenesDrawFromRandomSourcesOfTheirOwn) {
  Scene a, b;
  a.Random().Seed(5);
  b.Random().Seed(5);
  engine::Random alone;
  alone.Seed(5);
  for (int k = 0; k < 100; ++k) {
    const int fromA = a.Random().Range(0, 1000);
    b.Random().Range(0.0f, 1.0f);  // draws of b in between change nothing in a
    b.Random().Range(0, 7);
    EXPECT_EQ(fromA, alone.Range(0, 1000)) << "draw " << k;
  }
  // A new scene starts where a fresh source does, whatever others drew.
  Scene fresh;
  engine::Random unseeded;
  EXPECT_EQ(fresh.Random().Range(0, 1 << 30), unseeded.Range(0, 1 << 30));
}

TEST(EngineStateTest, TwoScenesLogToLogsOfTheirOwn) {
  Scene a, b;
  a.Log().SetEcho(false);
  int heardInB = 0;
  b.Log().SetObserver([&](const engine::LogEntry&) { ++heardInB; });
  a.Log().Warning("only in a");
  EXPECT_TRUE(a.Log().Contains(engine::LogLevel::Warning, "only in a"));
  EXPECT_FALSE(b.Log().Contains(engine::LogLevel::Warning, "only in a"));
  EXPECT_FALSE(engine::Log::Process().Contains(engine::LogLevel::Warning, "only in a"));
  EXPECT_EQ(heardInB, 0);
  EXPECT_TRUE(b.Log().Entries().empty());
}

TEST(EngineStateTest, TwoScenesKeepSpareVectorsOfTheirOwn) {
  Scene a, b;
  a.Load();
  b.Load();
  // An object with children and components gives its lists back as it goes.
  SceneObject& parent = a.CreateObject("parent");
  for (int k = 0; k < 40; ++k) parent.CreateChild("child").AddComponent<Hefty>();
  parent.Destroy();
  a.RunFrame();
  EXPECT_EQ(b.Engine().childLists.Take().capacity(), 0u);
  EXPECT_EQ(b.Engine().componentLists.Take().capacity(), 0u);
  EXPECT_GE(a.Engine().childLists.Take().capacity(), 40u);
  EXPECT_GT(a.Engine().componentLists.Take().capacity(), 0u);
}

// The tables a scene's Refs read are never freed: a scene gone hands its
// table to the next scene, whose objects only ever raise the generations.
TEST(EngineStateTest, ARefThatOutlivesItsSceneReadsEmptyThenAndInTheScenesAfter) {
  Ref<SceneObject> object;
  Ref<Hefty> component;
  Ref<SceneObject> never;
  {
    auto scene = std::make_unique<Scene>();
    SceneObject& o = scene->CreateObject("doomed with its scene");
    object = o;
    component = o.AddComponent<Hefty>();
    ASSERT_TRUE(object);
    ASSERT_TRUE(component);
    scene.reset();
  }
  EXPECT_FALSE(object);
  EXPECT_EQ(component.Get(), nullptr);
  EXPECT_FALSE(never);
  for (int round = 0; round < 3; ++round) {
    Scene next;
    next.Load();
    std::vector<Ref<SceneObject>> made;
    for (int k = 0; k < 500; ++k) made.emplace_back(next.CreateObject("next"));
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    for (const Ref<SceneObject>& ref : made) EXPECT_TRUE(ref);
  }
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
}

// A component made on its own (as some tests make one) lives on the heap
// and goes back there; joining no scene, it takes no scene's slot.
TEST(EngineStateTest, AComponentMadeOutsideAnySceneLivesOnTheHeap) {
  auto alone = std::make_unique<Hefty>();
  const Ref<Hefty> ref(alone.get());
  EXPECT_EQ(ref.Get(), alone.get());
  EXPECT_EQ(alone->Identity(), 0u);
  alone.reset();  // the sanitizer build sees a heap block freed, as it was allocated
}

}  // namespace
