#include "engine/Rosters.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

// Where `object` sits in the scene: the index among its siblings at every
// level, from the top down. False when it is not in the scene's tree.
bool TreePath(const Scene& scene, const SceneObject& object, std::vector<size_t>& path) {
  path.clear();
  const SceneObject* o = &object;
  for (; o->Parent(); o = o->Parent()) {
    const SceneObject& parent = *o->Parent();
    size_t k = 0;
    while (&parent.Child(k) != o) ++k;
    path.push_back(k);
  }
  size_t k = 0;
  while (k < scene.RootCount() && &scene.Root(k) != o) ++k;
  if (k == scene.RootCount()) return false;
  path.push_back(k);
  std::reverse(path.begin(), path.end());
  return true;
}

template <class F>
void ForEachObject(SceneObject& object, const F& f) {
  f(object);
  for (size_t k = 0; k < object.ChildCount(); ++k) ForEachObject(object.Child(k), f);
}

}  // namespace

const std::vector<Ref<Component>>& Rosters::InSceneOrder(const Scene& scene, std::type_index type,
                                                         Matcher matches) {
  Roster& roster = Find(scene, type, matches);
  if (!roster.orderKnown || roster.orderedAt != orderStamp_) Sort(scene, roster);
  return roster.ordered;
}

void Rosters::Offer(Component& component) {
  for (const auto& roster : rosters_) {
    if (!roster->matches(component)) continue;
    roster->members.emplace_back(component);
    roster->orderKnown = false;
  }
}

Rosters::Roster& Rosters::Find(const Scene& scene, std::type_index type, Matcher matches) {
  for (const auto& roster : rosters_)
    if (roster->type == type) return *roster;
  // First asked: what the tree holds now. Objects outside it (a template
  // being built) are offered their components as they are attached.
  auto roster = std::make_unique<Roster>(Roster{type, matches, {}, {}, false, 0});
  size_t objects = 0;
  for (size_t r = 0; r < scene.RootCount(); ++r)
    ForEachObject(scene.Root(r), [&](SceneObject& o) {
      ++objects;
      for (size_t k = 0; k < o.ComponentCount(); ++k)
        if (matches(o.ComponentAt(k))) roster->members.emplace_back(o.ComponentAt(k));
    });
  assert(objects == scene.ObjectCount() && "a roster made while a template is being built");
  (void)objects;
  rosters_.push_back(std::move(roster));
  return *rosters_.back();
}

void Rosters::Sort(const Scene& scene, Roster& roster) const {
  std::erase_if(roster.members, [](const Ref<Component>& c) { return !c; });
  struct Placed {
    std::vector<size_t> path;
    Ref<Component> component;
  };
  std::vector<Placed> placed;
  placed.reserve(roster.members.size());
  bool allPlaced = true;
  std::vector<size_t> path;
  for (const Ref<Component>& member : roster.members) {
    if (!TreePath(scene, member->Object(), path)) {
      allPlaced = false;
      continue;
    }
    placed.push_back({path, member});
  }
  // Stable: an object's components keep their order of attachment, which
  // is their order on the object.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.path < b.path; });
  roster.ordered.clear();
  for (const Placed& p : placed) roster.ordered.push_back(p.component);
  roster.orderKnown = allPlaced;
  roster.orderedAt = orderStamp_;
}

}  // namespace engine
