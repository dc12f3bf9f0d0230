#pragma once
// Lists that a scene keeps of its components of chosen types, so that
// finding every instance of a type walks that type's own instances instead
// of the whole scene. A type's list is made on the first request for it and
// then grows as components are attached; freed components drop out. The
// scene-order view is sorted again only after a new instance or a move in
// the tree: objects added later go after the ones there, and objects that
// leave take nothing else's place, so neither changes the order of the rest.

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Scene;

class Rosters {
 public:
  using Matcher = bool (*)(const Component&);

  // Every live component that `matches` says is of the type `type`, in scene
  // order (depth first, parents first; an object's components in their
  // order), active or not, as of the last sort: entries read empty once
  // freed. Members outside the tree (a template being built) are left out.
  // The first request for a type must come while every object of the scene
  // is in its tree (not from inside a template's recipe).
  const std::vector<Ref<Component>>& InSceneOrder(const Scene& scene, std::type_index type,
                                                  Matcher matches);

  // A component just attached to an object of the scene.
  void Offer(Component& component);
  // An object moved in the tree: the order may have changed.
  void Reordered() { ++orderStamp_; }

 private:
  struct Roster {
    std::type_index type;
    Matcher matches;
    std::vector<Ref<Component>> members;  // in order of attachment
    std::vector<Ref<Component>> ordered;  // in scene order, as of orderedAt
    bool orderKnown = false;
    uint64_t orderedAt = 0;
  };

  Roster& Find(const Scene& scene, std::type_index type, Matcher matches);
  void Sort(const Scene& scene, Roster& roster) const;

  std::vector<std::unique_ptr<Roster>> rosters_;
  uint64_t orderStamp_ = 0;
};

}  // namespace engine
