/*
 * Walks the scene from its roots, sorts each drawable component into the world or screen list by
 * its stated kind, then orders both lists by sorting value. The walk's order matters, because the
 * sort keeps it for equal values.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <optional>

#include "engine/Button.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UiPanel.h"
#include "engine/WorldText.h"

namespace engine {
namespace {

// The cast is unchecked: T must be the class that really stands behind the kind, or SortingOrder
// reads the wrong memory.
template <class T>
void Add(std::vector<DrawItem>& items, DrawKind kind, Component& c) {
  const T& t = static_cast<const T&>(c);
  items.push_back({kind, &c, t.SortingOrder()});
}

// By the kind the component states: no type tests for each component.
void Classify(Component& c, DrawList& list) {
  const std::optional<DrawKind> kind = c.GetDrawKind();
  if (!kind) return;
  switch (*kind) {
    case DrawKind::Sprite: return Add<SpriteRenderer>(list.world, *kind, c);
    case DrawKind::Mesh: return Add<MeshRenderer>(list.world, *kind, c);
    case DrawKind::Particles:
      // An effect with no live particles would add an item that draws nothing.
      if (static_cast<const ParticleEffect&>(c).Particles().empty()) return;
      return Add<ParticleEffect>(list.world, *kind, c);
    case DrawKind::Line:
      if (!static_cast<const LineRenderer&>(c).IsEnabled()) return;
      return Add<LineRenderer>(list.world, *kind, c);
    case DrawKind::WorldText: return Add<WorldText>(list.world, *kind, c);
    case DrawKind::Label: return Add<TextLabel>(list.screen, *kind, c);
    case DrawKind::Button: return Add<Button>(list.screen, *kind, c);
    case DrawKind::Panel: return Add<UiPanel>(list.screen, *kind, c);
  }
}

void Visit(const SceneObject& object, DrawList& list) {
  // Returning here skips the whole subtree, so children of an inactive object are not looked at.
  if (!object.ActiveInScene()) return;
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (!c.IsDestroyed()) Classify(c, list);
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), list);
}

void SortBySortingOrder(std::vector<DrawItem>& items) {
  // Stability is required: orders 1, 0, 1 from A, B, C must become B, A, C, with A still before C.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.sortingOrder < b.sortingOrder;
  });
}

}  // namespace

void CollectDrawList(const Scene& scene, DrawList& list) {
  list.world.clear();
  list.screen.clear();
  for (size_t i = 0; i < scene.RootCount(); ++i) Visit(scene.Root(i), list);
  SortBySortingOrder(list.world);
  SortBySortingOrder(list.screen);
}

}  // namespace engine
