// A type's list kept by the scene answers exactly what a search of the whole
// scene answers, the same instances in the same order, through every kind of
// change the scene goes through.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Scene.h"

namespace {

struct Target : engine::Behaviour {};
struct Other : engine::Behaviour {};

TEST(RostersTest, AListedSearchMatchesTheWholeSceneSearchThroughEveryChange) {
  engine::Scene scene;
  engine::SceneObject& first = scene.CreateObject("first");
  first.AddComponent<Target>();
  engine::SceneObject& box = scene.CreateObject("box");
  engine::SceneObject& inner = box.CreateChild("inner");
  inner.AddComponent<Other>();
  inner.AddComponent<Target>();
  scene.Load();
  const engine::Template twoTargets("pair", [](engine::SceneObject& o) {
    o.AddComponent<Target>();
    o.CreateChild("wing").AddComponent<Target>();
  });
  engine::SceneObject* made = nullptr;
  const std::function<void()> changes[] = {
      [&] {},
      [&] { box.CreateChild("late").AddComponent<Target>(); },
      [&] { first.AddComponent<Target>(); },  // two on one object
      [&] {
        made = &scene.Instantiate(twoTargets, {}, {1, 0, 0, 0}, &box);
      },
      [&] { scene.Instantiate(twoTargets); },
      [&] { box.SetActive(false); },
      [&] { box.SetActive(true); },
      [&] { first.SetParent(made); },                            // moved after later objects
      [&] { inner.GetComponent<Target>()->SetEnabled(false); },  // disabled still counts
      [&] { scene.Destroy(*first.GetComponent<Target>()); },     // gone at once
      [&] { made->Child(0).Destroy(); },                         // counts until freed
      [&] { scene.RunFrame(); },
      [&] { made->SetActive(false); },
      [&] { made->SetParent(nullptr); },
      [&] { made->SetActive(true); },
  };
  for (size_t k = 0; k < std::size(changes); ++k) {
    SCOPED_TRACE(k);
    changes[k]();
    EXPECT_EQ(std::vector<Target*>(scene.FindAllListed<Target>()),
              std::vector<Target*>(scene.FindAll<Target>()));
  }
  EXPECT_EQ(scene.FindAllListed<Target>().size(), 6u);
}

}  // namespace
