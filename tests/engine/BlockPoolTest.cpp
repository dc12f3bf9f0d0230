// Objects and components live in reused memory: a freed one's block goes to
// the next of its size, and a safe reference to the freed one must still
// read empty when another lives at its address.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Scene.h"

using engine::Ref;
using engine::Scene;
using engine::SceneObject;

namespace {

// A size of its own, so that its blocks go round among these tests alone.
class Bulky : public engine::Behaviour {
 public:
  std::array<char, 900> payload{};
};

TEST(BlockPoolTest, AnOldRefToAFreedThenReusedObjectReadsEmpty) {
  Scene scene;
  scene.Load();
  SceneObject& first = scene.CreateObject("first");
  const void* oldComponent = &first.AddComponent<Bulky>();
  Ref<SceneObject> oldObject(first);
  Ref<Bulky> oldRef(first.GetComponent<Bulky>());
  first.Destroy();
  scene.RunFrame();
  ASSERT_FALSE(oldRef);
  ASSERT_FALSE(oldObject);

  // Made until one lands where the old one was (at once, or behind the
  // other free blocks of its size when the sanitizer reuses oldest first).
  std::vector<Ref<Bulky>> made;
  Bulky* reused = nullptr;
  for (int k = 0; k < 1000 && !reused; ++k) {
    Bulky& b = scene.CreateObject("next").AddComponent<Bulky>();
    made.emplace_back(b);
    if (&b == oldComponent) reused = &b;
  }
  ASSERT_NE(reused, nullptr) << "a freed block was never handed out again";
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(oldRef.Get(), nullptr);
  EXPECT_FALSE(oldRef == reused);
  EXPECT_FALSE(oldObject);
  for (const Ref<Bulky>& ref : made) EXPECT_TRUE(ref);
}

TEST(BlockPoolTest, FreedObjectsLeaveNoLiveRefsAmongManyReused) {
  Scene scene;
  scene.Load();
  std::vector<Ref<SceneObject>> gone;
  for (int round = 0; round < 3; ++round) {
    std::vector<Ref<SceneObject>> live;
    for (int k = 0; k < 200; ++k) live.emplace_back(scene.CreateObject("o").CreateChild("part"));
    for (const Ref<SceneObject>& ref : gone) EXPECT_FALSE(ref);
    for (const Ref<SceneObject>& ref : live) {
      EXPECT_TRUE(ref);
      ref->Parent()->Destroy();
    }
    scene.RunFrame();
    gone.insert(gone.end(), live.begin(), live.end());
  }
  for (const Ref<SceneObject>& ref : gone) EXPECT_FALSE(ref);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
