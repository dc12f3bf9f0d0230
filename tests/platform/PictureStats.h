#pragma once
// Pixel statistics of a picture, to tell drawn from blank without baking
// exact pixels into tests.

#include <SDL.h>

#include <cstdint>
#include <set>

namespace testing_support {

struct PictureStats {
  int width = 0, height = 0;
  double meanLuma = 0;     // 0..255
  double inkFraction = 0;  // share of pixels brighter than the ink threshold
  int64_t ink = 0;         // how many
  size_t distinctColours = 0;
};

inline PictureStats Measure(SDL_Surface* picture, int inkThreshold = 96) {
  PictureStats stats;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB888, 0);
  stats.width = rgb->w;
  stats.height = rgb->h;
  std::set<uint32_t> colours;
  double luma = 0;
  SDL_LockSurface(rgb);
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) +
                                                        y * rgb->pitch);
    for (int x = 0; x < rgb->w; ++x) {
      const uint32_t p = row[x] & 0xFFFFFFu;
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      const int l = (r * 299 + g * 587 + b * 114) / 1000;
      luma += l;
      if (l > inkThreshold) ++stats.ink;
      if (colours.size() < 100000) colours.insert(p);
    }
  }
  SDL_UnlockSurface(rgb);
  const double count = static_cast<double>(rgb->w) * rgb->h;
  stats.meanLuma = luma / count;
  stats.inkFraction = static_cast<double>(stats.ink) / count;
  stats.distinctColours = colours.size();
  SDL_FreeSurface(rgb);
  return stats;
}

}  // namespace testing_support
