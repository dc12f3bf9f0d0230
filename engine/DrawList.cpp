#include "engine/DrawList.h"

#include <algorithm>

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

// Sprites first: they are most of a crowded scene.
void Classify(Component& c, DrawList& list) {
  if (auto* s = dynamic_cast<SpriteRenderer*>(&c)) {
    list.world.push_back({DrawKind::Sprite, s, s->SortingOrder()});
  } else if (auto* m = dynamic_cast<MeshRenderer*>(&c)) {
    list.world.push_back({DrawKind::Mesh, m, m->SortingOrder()});
  } else if (auto* p = dynamic_cast<ParticleEffect*>(&c)) {
    if (!p->Particles().empty()) list.world.push_back({DrawKind::Particles, p, p->SortingOrder()});
  } else if (auto* l = dynamic_cast<LineRenderer*>(&c)) {
    if (l->IsEnabled()) list.world.push_back({DrawKind::Line, l, l->SortingOrder()});
  } else if (auto* w = dynamic_cast<WorldText*>(&c)) {
    list.world.push_back({DrawKind::WorldText, w, w->SortingOrder()});
  } else if (auto* t = dynamic_cast<TextLabel*>(&c)) {
    list.screen.push_back({DrawKind::Label, t, t->SortingOrder()});
  } else if (auto* b = dynamic_cast<Button*>(&c)) {
    list.screen.push_back({DrawKind::Button, b, b->SortingOrder()});
  } else if (auto* u = dynamic_cast<UiPanel*>(&c)) {
    list.screen.push_back({DrawKind::Panel, u, u->SortingOrder()});
  }
}

void Visit(const SceneObject& object, DrawList& list) {
  if (!object.ActiveInScene()) return;
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (!c.IsDestroyed()) Classify(c, list);
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), list);
}

void SortBySortingOrder(std::vector<DrawItem>& items) {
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
