#pragma once
// Triangles waiting to be drawn in one SDL_RenderGeometry call: filled convex
// shapes and thick polylines (with mitred joins), in pixels, each vertex with
// its own colour. Keeping a whole picture's shapes in one batch is what makes
// the software renderer fast enough: the cost is per call, not per triangle.

#include <SDL.h>

#include <glm/glm.hpp>
#include <vector>

namespace platform::sdl {

class VertexBatch {
 public:
  // A convex polygon (or a fan around its first point).
  void FillConvex(const glm::vec2* points, size_t count, SDL_Color color);
  // A polyline `width` pixels thick, centred on the points.
  void Stroke(const glm::vec2* points, size_t count, bool closed, float width, SDL_Color color);
  // The segment a-b, `width` pixels thick.
  void Line(glm::vec2 a, glm::vec2 b, float width, SDL_Color color);

  bool Empty() const { return indices_.empty(); }
  size_t TriangleCount() const { return indices_.size() / 3; }
  // Draws everything batched (alpha blended) and empties the batch.
  void Flush(SDL_Renderer* renderer);

 private:
  int Add(glm::vec2 p, SDL_Color color);
  void Triangle(int a, int b, int c);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<glm::vec2> offsets_;  // scratch: per-point mitre offsets
};

}  // namespace platform::sdl
