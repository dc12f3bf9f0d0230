// The state hash: equal scenes hash equal, and every part of the state it
// covers changes it, down to one ulp of a position.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"

namespace {

using engine::Scene;
using engine::SceneObject;
using engine::StateHasher;

// A behaviour whose one field is part of the state.
class Counter : public engine::Behaviour {
 public:
  int count = 0;
  // Feeds the field to the hash; without this override the test would have no way to tell the
  // hasher about count.
  void HashState(StateHasher& hasher) const override { hasher.Add(count); }
};

// Two ships under a container, one with a body, and a counter.
void Build(Scene& scene) {
  // The values here are the baseline that the changes below depart from, such as the 30 degrees
  // that become 31.
  SceneObject& container = scene.CreateObject("Ships");
  SceneObject& a = container.CreateChild("a");
  a.GetTransform().SetLocalPosition({1.5f, -2.0f, 0.0f});
  a.AddComponent<engine::Rigidbody2D>().SetVelocity({0.25f, 1.0f});
  container.CreateChild("b").GetTransform().SetLocalEulerAngles({0, 0, 30});
  scene.CreateObject("Counter").AddComponent<Counter>();
}

// Looks the ship up by its place among the children: 0 is a and 1 is b, as Build creates them.
SceneObject& Ship(Scene& scene, size_t k) { return scene.Find("Ships")->Child(k); }

TEST(StateHasherTest, EqualScenesHashEqualAndEveryCoveredChangeShows) {
  struct Change {
    const char* what;
    std::function<void(Scene&)> apply;
  } changes[] = {
      {"nothing", [](Scene&) {}},
      {"a name", [](Scene& s) { Ship(s, 1).SetName("c"); }},
      {"an active flag", [](Scene& s) { Ship(s, 1).SetActive(false); }},
      {"a position by one ulp",
       [](Scene& s) {
         engine::Transform& t = Ship(s, 0).GetTransform();
         // The next float above 1.5 is 1.5 + 2^-23, about 1.5000001, so a hash of rounded or
         // printed positions would miss it.
         t.SetLocalPosition({std::nextafter(1.5f, 2.0f), -2.0f, 0.0f});
       }},
      {"a rotation",
       [](Scene& s) {
         Ship(s, 1).GetTransform().SetLocalEulerAngles({0, 0, 31});
       }},
      {"a scale",
       [](Scene& s) {
         Ship(s, 1).GetTransform().SetLocalScale({1, 1, 2});
       }},
      {"the order of two objects",
       [](Scene& s) {
         SceneObject& a = Ship(s, 0);
         // Leaving and rejoining the container puts a at the end of its children, so a, b becomes
         // b, a with the same objects present.
         a.SetParent(nullptr);
         a.SetParent(s.Find("Ships"));  // now after b
       }},
      {"an object more", [](Scene& s) { s.Find("Ships")->CreateChild("d"); }},
      {"an object moved into another", [](Scene& s) { Ship(s, 1).SetParent(&Ship(s, 0)); }},
      {"a body's velocity",
       [](Scene& s) {
         Ship(s, 0).GetComponent<engine::Rigidbody2D>()->SetVelocity({0.25f, 1.5f});
       }},
      {"a behaviour's field",
       [](Scene& s) { s.Find("Counter")->GetComponent<Counter>()->count = 1; }},
      {"a behaviour switched off",
       [](Scene& s) { s.Find("Counter")->GetComponent<Counter>()->SetEnabled(false); }},
      {"a frame run", [](Scene& s) { s.RunFrame(); }},
  };
  Scene reference;
  Build(reference);
  reference.Load();
  // Taken after Load but before a frame, the same point each changed scene starts from; running
  // one frame must already alter the hash.
  const uint64_t base = StateHasher::OfScene(reference);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // A new scene for each change keeps the changes from adding up or cancelling out.
    Scene scene;
    Build(scene);
    scene.Load();
    change.apply(scene);
    // Only the first entry expects an equal hash. It shows that building a scene twice gives the
    // same value, without which the other differences would prove nothing.
    const bool same = std::string(change.what) == "nothing";
    EXPECT_EQ(StateHasher::OfScene(scene) == base, same);
  }
}

TEST(StateHasherTest, TextIsSixteenHexDigitsAndWordsAreNotBools) {
  EXPECT_EQ(StateHasher::Text(0), "0000000000000000");
  EXPECT_EQ(StateHasher::Text(0x0123456789abcdefull), "0123456789abcdef");
  EXPECT_EQ(StateHasher::Text(~0ull), "ffffffffffffffff");
  StateHasher a, b, ab, a_b;
  a.Add("a");
  b.Add("b");
  // A string literal converts to bool more readily than to a string class, so a hasher with a bool
  // overload but none for const char* would see true both times.
  EXPECT_NE(a.Value(), b.Value());
  ab.Add("ab");
  ab.Add("c");
  a_b.Add("a");
  a_b.Add("bc");
  // Both feed the same letters, abc, but split differently, so the hash must also depend on where
  // each string ends.
  EXPECT_NE(ab.Value(), a_b.Value());
}

}  // namespace
