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

struct Crossing {
  float x;
  int winding;
};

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
  Crossing CrossingAt(float y) const { return {At(y), winding}; }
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
// N pixels at a time: the same sums in 16-bit lanes, one multiply for the
// red and blue of N pixels and one for their green (and unused alpha).
using Pixels4 = uint32_t __attribute__((vector_size(16)));
using Lanes8 = uint16_t __attribute__((vector_size(16)));
using Pixels8 = uint32_t __attribute__((vector_size(32)));
using Lanes16 = uint16_t __attribute__((vector_size(32)));

template <typename Pixels, typename Lanes>
struct Wide {
  static constexpr int N = sizeof(Pixels) / sizeof(uint32_t);
  static_assert(sizeof(Lanes) == sizeof(Pixels));

  // Blends pixels [i, count) in steps of N; returns where it stopped.
  [[gnu::always_inline]] static int Blend(uint32_t* pixels, int i, int count, uint32_t rbA,
                                          uint32_t gA, uint32_t inv) {
    const Lanes rbAN = (Lanes)(Pixels{} + rbA);
    const Lanes gAN = (Lanes)(Pixels{} + gA);
    const Lanes invN = (Lanes)(Pixels{} + ((inv << 16) | inv));
    for (; i + N <= count; i += N) {
      Pixels d;
      std::memcpy(&d, pixels + i, sizeof d);
      const Pixels rb = (Pixels)((((Lanes)(d & 0xFF00FFu)) * invN + rbAN) >> 8);
      const Pixels ag = (Pixels)((((Lanes)((d >> 8) & 0xFF00FFu)) * invN + gAN) >> 8);
      const Pixels out = 0xFF000000u | rb | ((ag & 0xFFu) << 8);
      std::memcpy(pixels + i, &out, sizeof out);
    }
    return i;
  }
  [[gnu::always_inline]] static int Fill(uint32_t* pixels, int i, int count, uint32_t pixel) {
    const Pixels all = Pixels{} + pixel;
    for (; i + N <= count; i += N) std::memcpy(pixels + i, &all, sizeof all);
    return i;
  }
};

#if defined(__x86_64__) && !defined(__AVX2__)
// Eight at a time where the processor has AVX2 (asked once).
[[gnu::target("avx2")]] int BlendEight(uint32_t* pixels, int count, uint32_t rbA, uint32_t gA,
                                       uint32_t inv) {
  return Wide<Pixels8, Lanes16>::Blend(pixels, 0, count, rbA, gA, inv);
}
[[gnu::target("avx2")]] int FillEight(uint32_t* pixels, int count, uint32_t pixel) {
  return Wide<Pixels8, Lanes16>::Fill(pixels, 0, count, pixel);
}
const bool kEight = [] {
  __builtin_cpu_init();  // may run before the library's own start-up code
  return __builtin_cpu_supports("avx2") != 0;
}();
#else
int BlendEight(uint32_t*, int, uint32_t, uint32_t, uint32_t) { return 0; }
int FillEight(uint32_t*, int, uint32_t) { return 0; }
constexpr bool kEight = false;
#endif

void FillSpan(uint32_t* pixels, int count, uint32_t pixel) {
  int i = kEight && count >= 8 ? FillEight(pixels, count, pixel) : 0;
  i = Wide<Pixels4, Lanes8>::Fill(pixels, i, count, pixel);
  for (; i < count; ++i) pixels[i] = pixel;
}

void BlendSpan(uint32_t* pixels, int count, uint32_t rbA, uint32_t gA, uint32_t inv) {
  int i = kEight && count >= 8 ? BlendEight(pixels, count, rbA, gA, inv) : 0;
  i = Wide<Pixels4, Lanes8>::Blend(pixels, i, count, rbA, gA, inv);
  for (; i < count; ++i) pixels[i] = BlendPixel(pixels[i], rbA, gA, inv);
}
#else
void FillSpan(uint32_t* pixels, int count, uint32_t pixel) { std::fill_n(pixels, count, pixel); }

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
      FillSpan(row + from, to - from, solid_);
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

// A shape's edges in ring order (rows they span none left out), and the
// rows its corners reach.
struct Outline {
  Edge edges[kMaxEdges];
  size_t count = 0;
  size_t ringEnds[PolygonRaster::kMaxChainRings] = {};  // edges of the first rings end here
  float top = kFar, bottom = -kFar;
  bool whole = true;  // every edge fitted in

  void Build(const SDL_FPoint* points, const size_t* ringSizes, size_t ringCount) {
    for (size_t r = 0; r < ringCount; points += ringSizes[r], ++r) {
      const size_t n = ringSizes[r];
      size_t i = 0;
      for (; i < n && count < kMaxEdges; ++i) {
        const SDL_FPoint a = points[i];
        const SDL_FPoint b = points[i + 1 < n ? i + 1 : 0];
        top = std::min(top, a.y);
        bottom = std::max(bottom, a.y);
        if (a.y == b.y) continue;  // spans no row centre
        edges[count++] = Edge(a, b);
      }
      whole = whole && i == n;
      if (r < PolygonRaster::kMaxChainRings) ringEnds[r] = count;
    }
  }
};

// Sorts a row's crossings and paints the spans between them where the
// winding number is not zero.
void PaintRow(const Painter& painter, int y, Crossing* crossings, size_t n, bool ahead) {
  if (n < 2) return;
  uint32_t* row = painter.Row(y);
  if (n == 2) {  // most rows: one span, from the leftmost crossing
    const bool swap = crossings[1].x < crossings[0].x;
    const float left = crossings[swap ? 1 : 0].x, right = crossings[swap ? 0 : 1].x;
    if (ahead) painter.Prefetch(y + kAhead, left);
    painter.Span(row, left, right);
    return;
  }
  // Few crossings a row: insertion sort.
  for (size_t i = 1; i < n; ++i)
    for (size_t j = i; j > 0 && crossings[j].x < crossings[j - 1].x; --j)
      std::swap(crossings[j], crossings[j - 1]);
  int winding = 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    const bool outside = winding == 0;
    winding += crossings[i].winding;
    if (winding == 0) continue;
    if (outside && ahead) painter.Prefetch(y + kAhead, crossings[i].x);
    painter.Span(row, crossings[i].x, crossings[i + 1].x);
  }
}

// The edges of rings that are monotone in y (one run of edges going down,
// one going up, as every convex ring and most small shapes are), as two
// chains per ring ordered top to bottom. A chain's edges follow one another
// without overlapping rows, so a row meets at most one edge of each chain:
// walking the chains down finds a row's crossings without testing every
// edge, and in the same order as testing them would (ascending edge index).
class Chains {
 public:
  bool Build(const Outline& outline, size_t ringCount) {
    if (!outline.whole || ringCount > PolygonRaster::kMaxChainRings) return false;
    size_t begin = 0;
    for (size_t r = 0; r < ringCount; ++r) {
      if (!AddRing(outline.edges, begin, outline.ringEnds[r])) return false;
      begin = outline.ringEnds[r];
    }
    return true;
  }

  void Fill(const Outline& outline, const Painter& painter, int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
      const float centre = static_cast<float>(y) + 0.5f;
      Crossing crossings[2 * PolygonRaster::kMaxChainRings];
      size_t n = 0;
      for (size_t c = 0; c < chainCount_; c += 2) {
        // A ring's edges come before the next ring's: only the pair needs ordering.
        int a = chains_[c].Meets(outline.edges, index_, centre);
        int b = chains_[c + 1].Meets(outline.edges, index_, centre);
        if (a > b) std::swap(a, b);
        if (a >= 0) crossings[n++] = outline.edges[a].CrossingAt(centre);
        if (b >= 0) crossings[n++] = outline.edges[b].CrossingAt(centre);
      }
      PaintRow(painter, y, crossings, n, y + kAhead < endRow);
    }
  }

 private:
  // Edges index_[at, end) of the outline, top to bottom.
  struct Chain {
    size_t at, end;
    // The edge that spans `centre` (rows only go down), or −1.
    int Meets(const Edge* edges, const uint16_t* index, float centre) {
      while (at < end && centre >= edges[index[at]].y1) ++at;
      return at < end && edges[index[at]].y0 <= centre ? index[at] : -1;
    }
  };

  // Ring edges [begin, end): false when they go down or up in more than one run.
  bool AddRing(const Edge* edges, size_t begin, size_t end) {
    const size_t m = end - begin;
    if (m == 0) return true;
    size_t changes = 0, start = 0, down = 0;  // the run going down: `down` edges from `start`
    for (size_t i = 0; i < m; ++i) {
      const int winding = edges[begin + i].winding;
      down += winding > 0;
      if (winding == edges[begin + (i == 0 ? m - 1 : i - 1)].winding) continue;
      ++changes;
      if (winding > 0) start = i;
    }
    if (changes != 2) return false;
    // Down the run going down, then back up the run going up.
    AddChain(begin, m, start, down, 1);
    AddChain(begin, m, start + m - 1, m - down, -1);
    return true;
  }

  // `length` edges of a ring of `m` from its `from`th (mod m) on, `step` apart.
  void AddChain(size_t begin, size_t m, size_t from, size_t length, int step) {
    const size_t at = used_;
    for (size_t k = 0; k < length; ++k, from += static_cast<size_t>(step))
      index_[used_++] = static_cast<uint16_t>(begin + (from >= m ? from - m : from));
    chains_[chainCount_++] = {at, used_};
  }

  uint16_t index_[kMaxEdges];
  size_t used_ = 0;
  Chain chains_[2 * PolygonRaster::kMaxChainRings];
  size_t chainCount_ = 0;
};

}  // namespace

void PolygonRaster::FillRow(uint32_t* pixels, int count, uint32_t pixel) {
  FillSpan(pixels, count, pixel);
}

bool PolygonRaster::Supports(const SDL_Surface* surface) {
  if (!surface || surface->format->BytesPerPixel != 4) return false;
  const SDL_PixelFormat* f = surface->format;
  return f->Rmask == 0xFF0000u && f->Gmask == 0x00FF00u && f->Bmask == 0x0000FFu;
}

void PolygonRaster::Fill(SDL_Surface* surface, const SDL_FPoint* points, const size_t* ringSizes,
                         size_t ringCount, SDL_Color color, int rowBegin, int rowEnd,
                         Method method) {
  if (color.a == 0) return;
  Outline outline;
  outline.Build(points, ringSizes, ringCount);
  if (outline.count < 2) return;
  const float h = static_cast<float>(surface->h);
  const int firstRow = std::max({0, rowBegin, FirstPixel(Clamp(outline.top, h))});
  const int endRow = std::min({surface->h, rowEnd, FirstPixel(Clamp(outline.bottom, h))});
  const Painter painter(surface, color);
  for (int y = firstRow; y < std::min(endRow, firstRow + kAhead); ++y)
    painter.Prefetch(y, outline.edges[0].x0);

  Chains chains;
  if (method == Method::Best && chains.Build(outline, ringCount)) {
    chains.Fill(outline, painter, firstRow, endRow);
    return;
  }
  Crossing crossings[kMaxEdges];
  for (int y = firstRow; y < endRow; ++y) {
    const float centre = static_cast<float>(y) + 0.5f;
    size_t n = 0;
    for (size_t i = 0; i < outline.count; ++i)
      if (outline.edges[i].Spans(centre)) crossings[n++] = outline.edges[i].CrossingAt(centre);
    PaintRow(painter, y, crossings, n, y + kAhead < endRow);
  }
}

bool PolygonRaster::FollowsChains(const SDL_FPoint* points, const size_t* ringSizes,
                                  size_t ringCount) {
  Outline outline;
  outline.Build(points, ringSizes, ringCount);
  Chains chains;
  return outline.count >= 2 && chains.Build(outline, ringCount);
}

}  // namespace platform::sdl
