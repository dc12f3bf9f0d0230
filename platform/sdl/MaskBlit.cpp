/*
 * Tints a coverage mask with one colour and blends it source-over into 32-bit pixels, clipping
 * once up front so that the inner loop needs no bounds tests.
 */
#include "platform/sdl/MaskBlit.h"

#include <algorithm>
#include <cstdint>

namespace platform::sdl {

void BlendMask(SDL_Surface* target, const SDL_Surface* mask, int x, int y, SDL_Color color,
               int rowBegin, int rowEnd) {
  if (color.a == 0 || mask->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  const int left = std::max(0, x), top = std::max({0, y, rowBegin});
  const int right = std::min(target->w, x + mask->w);
  const int bottom = std::min({target->h, y + mask->h, rowEnd});
  const uint32_t rb = (static_cast<uint32_t>(color.r) << 16) | color.b;
  const uint32_t g = static_cast<uint32_t>(color.g) << 8;
  const uint32_t strength = color.a + (color.a >> 7);  // 0..256
  for (int row = top; row < bottom; ++row) {
    // Shifted back by x so that target columns index the mask: with x = -3, column 0 reads mask
    // column 3.
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mask->pixels) +
                                                        (row - y) * mask->pitch) -
                      x;
    auto* dst =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + row * target->pitch);
    for (int col = left; col < right; ++col) {
      const uint32_t coverage = src[col] >> 24;
      if (coverage == 0) continue;  // most pixels, between and inside glyphs
      const uint32_t a = (coverage * strength + 128) >> 8;  // 0..256
      const uint32_t inv = 256 - a, d = dst[col];
      // The weights a and inv add up to 256, so a channel's sum is at most 255 · 256 = 65280,
      // below 2^16: red and blue share a word without carrying into each other.
      dst[col] = 0xFF000000u | ((((rb * a) + (d & 0xFF00FFu) * inv) >> 8) & 0xFF00FFu) |
                 ((((g * a) + (d & 0x00FF00u) * inv) >> 8) & 0x00FF00u);
    }
  }
}

}  // namespace platform::sdl
