#pragma once
// What a picture of the scene holds, in drawing order: the render components
// of active objects, world items first (through the camera), then screen
// items (UI) over them. Each list is ordered by sorting value, lowest first;
// equal values keep scene order (parents before children, components in the
// order they were added). Back-ends draw it; the UI's hit test reads it.

#include <vector>

#include "engine/DrawKind.h"

namespace engine {

class Component;
class Scene;

struct DrawItem {
  DrawKind kind;
  Component* component;  // valid until the scene next changes
  int sortingOrder;
};

struct DrawList {
  std::vector<DrawItem> world;
  std::vector<DrawItem> screen;
};

// Fills `list` (cleared first; its storage is reused) from `scene`.
void CollectDrawList(const Scene& scene, DrawList& list);

}  // namespace engine
