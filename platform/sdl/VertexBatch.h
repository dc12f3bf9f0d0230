#pragma once
// Shapes waiting to be drawn, in pixels: filled polygons and thick polylines
// (with mitred joins), each made of convex pieces of one colour. Drawn through
// SDL_RenderGeometry as triangles, everything batched in one call, blended:
// an opaque piece blends to exactly its own colour, and one blend mode for
// all lets SDL draw a whole batch with one draw call (a batch per blend mode
// would break it up at each glowing outline). On the software path the
// shapes go to a SoftwareCanvas instead, whole (a closed outline as one band
// between two rings), which fills far faster than SDL's software triangles.

#include <SDL.h>

#include <glm/glm.hpp>
#include <vector>

#include "platform/sdl/SoftwareCanvas.h"

namespace platform::sdl {

class VertexBatch {
 public:
  explicit VertexBatch(SDL_Renderer* renderer) : renderer_(renderer) {}
  // Hands the shapes to a software canvas instead of SDL; nullptr: to SDL.
  void SetCanvas(SoftwareCanvas* canvas) { canvas_ = canvas; }

  // A polygon: convex, or at least a fan around its first point.
  void FillPolygon(const glm::vec2* points, size_t count, SDL_Color color);
  // A polyline `width` pixels thick, centred on the points.
  void Stroke(const glm::vec2* points, size_t count, bool closed, float width, SDL_Color color);

  bool Empty() const { return pieces_.empty(); }
  // Triangles drawn so far (a piece of n corners counts n − 2).
  size_t Drawn() const { return drawn_; }
  // Draws everything batched and empties the batch.
  void Flush();

 private:
  // A piece's corners in ring_: a polygon's in order; a stroke's offsets to
  // one side in order, then those to the other side backwards, so an open
  // stroke is one ring around its band and a closed one is two rings running
  // opposite ways (the band between them).
  enum class Kind { Polygon, OpenStroke, ClosedStroke };
  struct Piece {
    Kind kind;
    int first;   // in ring_
    int points;  // corners of a polygon, points of a stroke
    SDL_Color color;
  };

  int Add(glm::vec2 p, SDL_Color color);
  void Triangulate(const Piece& piece);
  void DrawWithSdl();
  void Record();

  SDL_Renderer* renderer_;
  SoftwareCanvas* canvas_ = nullptr;
  size_t drawn_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> ring_;  // each piece's corners
  std::vector<Piece> pieces_;
  std::vector<int> triangles_;       // scratch: fans for SDL
  std::vector<glm::vec2> offsets_;   // scratch: per-point mitre offsets
  std::vector<SDL_FPoint> corners_;  // scratch: a piece's corners for the canvas
};

}  // namespace platform::sdl
