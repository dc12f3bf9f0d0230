#include "platform/sdl/PolygonRaster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace platform::sdl {
namespace {

constexpr size_t kMaxEdges = 256;
constexpr int kAhead = 4;  // rows prefetched ahead of the one being filled
// Coordinates are clamped to this far off the surface before rounding; no
// surface is larger.
constexpr float kFar = 16384.0f;

// An edge as x = x0 + (y − y0) · slope over rows y0 <= y < y1, its ends
// ordered top to bottom: both shapes of a shared edge build it alike, so
// they agree to the last bit. `winding` is +1 for an edge running down.
struct Edge {
  float x0, y0, y1, slope;
  int winding;

  Edge() = default;
  Edge(SDL_FPoint a, SDL_FPoint b) {
    winding = 1;
    if (b.y < a.y || (b.y == a.y && b.x < a.x)) {
      std::swap(a, b);
      winding = -1;
    }
    x0 = a.x;
    y0 = a.y;
    y1 = b.y;
    slope = b.y == a.y ? 0.0f : (b.x - a.x) / (b.y - a.y);
  }
  bool Spans(float y) const { return y0 <= y && y < y1; }
  float At(float y) const { return x0 + (y - y0) * slope; }
};

struct Crossing {
  float x;
  int winding;
};

float Clamp(float v, float hi) { return std::clamp(v, -1.0f, hi + 1.0f); }

// The first pixel whose centre is at or right of v (or at or below it), for
// v in [−kFar, kFar]: ceil(v − 0.5) by truncating a positive number, much
// cheaper than std::ceil without SSE 4.1.
int FirstPixel(float v) { return static_cast<int>(kFar) - static_cast<int>(kFar + 0.5f - v); }

// Source over into opaque pixels: each channel becomes (c·a + d·inv) >> 8,
// where `rbA` and `gA` hold the colour's red and blue (at bits 16 and 0) and
// green (at bit 0) times its alpha a (out of 256), and `inv` is 256 − a.
// Every term stays below 2^16, so two channels share a 32-bit word without
// carrying into each other, and the same sums fit 16-bit lanes exactly.
uint32_t BlendPixel(uint32_t d, uint32_t rbA, uint32_t gA, uint32_t inv) {
  const uint32_t rb = ((rbA + (d & 0xFF00FFu) * inv) >> 8) & 0xFF00FFu;
  const uint32_t g = ((gA + ((d >> 8) & 0xFFu) * inv) >> 8) & 0xFFu;
  return 0xFF000000u | rb | (g << 8);
}

#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__wasm_simd128__)
// Four pixels at a time: the same sums in 16-bit lanes, one multiply for the
// red and blue of four pixels and one for their green (and unused alpha).
using Pixels4 = uint32_t __attribute__((vector_size(16)));
using Lanes8 = uint16_t __attribute__((vector_size(16)));

void BlendSpan(uint32_t* pixels, int count, uint32_t rbA, uint32_t gA, uint32_t inv) {
  const Lanes8 rbA8 = (Lanes8)(Pixels4{} + rbA);
  const Lanes8 gA8 = (Lanes8)(Pixels4{} + gA);
  const Lanes8 inv8 = (Lanes8)(Pixels4{} + ((inv << 16) | inv));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    Pixels4 d;
    std::memcpy(&d, pixels + i, sizeof d);
    const Pixels4 rb = (Pixels4)((((Lanes8)(d & 0xFF00FFu)) * inv8 + rbA8) >> 8);
    const Pixels4 ag = (Pixels4)((((Lanes8)((d >> 8) & 0xFF00FFu)) * inv8 + gA8) >> 8);
    const Pixels4 out = 0xFF000000u | rb | ((ag & 0xFFu) << 8);
    std::memcpy(pixels + i, &out, sizeof out);
  }
  for (; i < count; ++i) pixels[i] = BlendPixel(pixels[i], rbA, gA, inv);
}
#else
void BlendSpan(uint32_t* pixels, int count, uint32_t rbA, uint32_t gA, uint32_t inv) {
  for (int i = 0; i < count; ++i) pixels[i] = BlendPixel(pixels[i], rbA, gA, inv);
}
#endif

class Painter {
 public:
  Painter(SDL_Surface* surface, SDL_Color c)
      : base_(static_cast<uint8_t*>(surface->pixels)), pitch_(surface->pitch), width_(surface->w) {
    const uint32_t rb = (static_cast<uint32_t>(c.r) << 16) | c.b;
    const uint32_t g = static_cast<uint32_t>(c.g) << 8;
    const uint32_t a = c.a + (c.a >> 7);  // 0..256
    solid_ = 0xFF000000u | rb | g;
    rbA_ = rb * a;
    gA_ = static_cast<uint32_t>(c.g) * a;
    inv_ = 256 - a;
    opaque_ = c.a == 255;
  }

  uint32_t* Row(int y) const {
    return reinterpret_cast<uint32_t*>(base_ + static_cast<ptrdiff_t>(y) * pitch_);
  }
  // Rows are a cache line or more apart: asking early hides the wait.
  void Prefetch(int y, float x) const {
    __builtin_prefetch(
        Row(y) + std::clamp(FirstPixel(Clamp(x, static_cast<float>(width_))), 0, width_ - 1), 1);
  }
  // Pixels of row `y` with centres in [left, right).
  void Span(uint32_t* row, float left, float right) const {
    const float w = static_cast<float>(width_);
    const int from = std::max(0, FirstPixel(Clamp(left, w)));
    const int to = std::min(width_, FirstPixel(Clamp(right, w)));
    if (from >= to) return;
    if (opaque_) {
      std::fill(row + from, row + to, solid_);
    } else {
      BlendSpan(row + from, to - from, rbA_, gA_, inv_);
    }
  }

 private:
  uint8_t* base_;
  int pitch_, width_;
  uint32_t solid_, rbA_, gA_, inv_;
  bool opaque_;
};

}  // namespace

bool PolygonRaster::Supports(const SDL_Surface* surface) {
  if (!surface || surface->format->BytesPerPixel != 4) return false;
  const SDL_PixelFormat* f = surface->format;
  return f->Rmask == 0xFF0000u && f->Gmask == 0x00FF00u && f->Bmask == 0x0000FFu;
}

void PolygonRaster::Fill(SDL_Surface* surface, const SDL_FPoint* points, const size_t* ringSizes,
                         size_t ringCount, SDL_Color color, int rowBegin, int rowEnd) {
  if (color.a == 0) return;
  Edge edges[kMaxEdges];
  size_t count = 0;
  float top = kFar, bottom = -kFar;
  for (size_t r = 0; r < ringCount; points += ringSizes[r], ++r) {
    const size_t n = ringSizes[r];
    for (size_t i = 0; i < n && count < kMaxEdges; ++i) {
      const SDL_FPoint a = points[i];
      const SDL_FPoint b = points[(i + 1) % n];
      top = std::min(top, a.y);
      bottom = std::max(bottom, a.y);
      if (a.y == b.y) continue;  // spans no row centre
      edges[count++] = Edge(a, b);
    }
  }
  if (count < 2) return;
  const float h = static_cast<float>(surface->h);
  const int firstRow = std::max({0, rowBegin, FirstPixel(Clamp(top, h))});
  const int endRow = std::min({surface->h, rowEnd, FirstPixel(Clamp(bottom, h))});
  const Painter painter(surface, color);
  for (int y = firstRow; y < std::min(endRow, firstRow + kAhead); ++y)
    painter.Prefetch(y, edges[0].x0);

  Crossing crossings[kMaxEdges];
  for (int y = firstRow; y < endRow; ++y) {
    const float centre = static_cast<float>(y) + 0.5f;
    size_t n = 0;
    for (size_t i = 0; i < count; ++i)
      if (edges[i].Spans(centre)) crossings[n++] = {edges[i].At(centre), edges[i].winding};
    if (n < 2) continue;
    // Few crossings a row: insertion sort.
    for (size_t i = 1; i < n; ++i)
      for (size_t j = i; j > 0 && crossings[j].x < crossings[j - 1].x; --j)
        std::swap(crossings[j], crossings[j - 1]);
    const bool ahead = y + kAhead < endRow;
    uint32_t* row = painter.Row(y);
    int winding = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
      const bool outside = winding == 0;
      winding += crossings[i].winding;
      if (winding == 0) continue;
      if (outside && ahead) painter.Prefetch(y + kAhead, crossings[i].x);
      painter.Span(row, crossings[i].x, crossings[i + 1].x);
    }
  }
}

}  // namespace platform::sdl
