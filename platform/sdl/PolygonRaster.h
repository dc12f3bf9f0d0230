#pragma once
// Fills polygons straight into a 32-bit memory surface, blending their colour
// over what is there: the software path's filler. SDL's software renderer
// blends every triangle through a temporary surface the size of its bounding
// box and tests every pixel of that box, about 2 µs for a small bullet's
// triangle; here a shape costs one span per row it covers, and a closed
// outline is one shape (the band between two rings), not a pair of triangles
// per segment.
//
// A shape is one or more closed rings of corners; it covers the pixels
// whose centres have a winding number other than zero (so a ring inside
// another, running the other way, is a hole). A centre exactly on an edge
// belongs to the shape on its right (for a horizontal edge, the one below),
// so shapes sharing an edge never blend a pixel twice.

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace platform::sdl {

class PolygonRaster {
 public:
  // Sets `count` pixels from `pixels` on to `pixel`, four at a time.
  static void FillRow(uint32_t* pixels, int count, uint32_t pixel);

  // Whether `surface` has a layout this can fill (XRGB or ARGB, 8 bits each).
  static bool Supports(const SDL_Surface* surface);

  // How a row's crossings are found: by walking the shape's edges down in
  // chains where every ring allows it (see FollowsChains), else by testing
  // every edge; or always by testing every edge. Both paint the same pixels.
  enum class Method { Best, TestEveryEdge };
  // Rings a shape may have for the chains.
  static constexpr size_t kMaxChainRings = 2;

  // Fills, within rows [rowBegin, rowEnd), the shape whose rings are the
  // consecutive runs of `points` given by `ringSizes`, with `color`.
  // `surface` must be locked or need no lock.
  static void Fill(SDL_Surface* surface, const SDL_FPoint* points, const size_t* ringSizes,
                   size_t ringCount, SDL_Color color, int rowBegin, int rowEnd,
                   Method method = Method::Best);
  // Whether Method::Best walks this shape's chains: at most kMaxChainRings
  // rings, each going down in one run of edges and up in one (every convex
  // ring does), so that a row meets at most two edges of each.
  static bool FollowsChains(const SDL_FPoint* points, const size_t* ringSizes, size_t ringCount);
};

}  // namespace platform::sdl
