#pragma once
// Vector art: outlines and filled shapes in a unit box centred on the origin
// (x and y from -0.5 to 0.5, y up), scaled by a sprite's size. The renderer
// multiplies each path's colour by the component's colour.

#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"

namespace engine {

struct VectorPath {
  std::vector<glm::vec2> points;
  Color color;             // multiplied by the renderer's colour
  bool closed = true;
  bool filled = false;     // a filled convex polygon (or fan around the first point)
  float lineWidth = 0.03f; // in units of the art box
};

struct VectorArt {
  std::vector<VectorPath> paths;
};

}  // namespace engine
