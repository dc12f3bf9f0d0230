#pragma once
// How a UI rectangle is drawn: a fill, an outline (with an optional soft
// glow around it) and rounded corners. Widths and radii in reference pixels.

#include "engine/Color.h"

namespace engine {

struct PanelStyle {
  Color fill{0.0f, 0.0f, 0.0f, 0.0f};
  Color outline{1.0f, 1.0f, 1.0f, 1.0f};
  float outlineWidth = 3.0f;  // 0: no outline
  float cornerRadius = 0.0f;
  bool glow = false;  // a faint wide halo around the outline
};

}  // namespace engine
