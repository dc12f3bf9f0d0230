#pragma once
// Draws rasterised text on the software path: a picture whose alpha is the
// glyphs' coverage (SDL_ttf's white text) is blended into a 32-bit memory
// surface in one colour. Empty pixels cost a test each, so this is several
// times cheaper than SDL's general modulated blit, where most of a label's
// pixels are empty.

#include <SDL.h>

namespace platform::sdl {

// Blends `mask` (ARGB8888) tinted `color` into `target` (the layout
// PolygonRaster fills) with its top-left corner at (x, y), clipped to the
// target and to rows [rowBegin, rowEnd). Both must be locked or need no lock.
void BlendMask(SDL_Surface* target, const SDL_Surface* mask, int x, int y, SDL_Color color,
               int rowBegin, int rowEnd);

}  // namespace platform::sdl
