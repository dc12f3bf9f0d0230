// The software filler: walking a shape's edge chains paints exactly the
// pixels that testing every edge on every row paints.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/PolygonRaster.h"

using platform::sdl::PolygonRaster;

namespace {

// Each shape is painted onto two copies of one multicoloured surface, by the method the filler
// picks itself and by the one that tests every edge, and the bytes are compared. The shape table
// also says which outlines qualify for chain walking, so the comparison cannot pass merely because
// the filler fell back. A second test fills rectangles of growing length and checks every pixel
// against a blend computed here. Both tests run once for each fill colour listed at the end.
constexpr int kW = 100, kH = 200;
constexpr int kBand = 37;  // bands that cut through most shapes

struct ShapeCase {
  // Printed on failure through SCOPED_TRACE, and also compared as text in the test to exempt two
  // shapes from the painted check, so renaming those two changes what is tested.
  std::string name;
  std::vector<SDL_FPoint> points;
  // Corner count of each ring, in the order the rings lie back to back in `points`; the counts
  // must add up to points.size(), as {40, 40} does for 80 points.
  std::vector<size_t> rings;
  bool chains;  // whether the chains are walked
};

// The first corner is not repeated at the end, so the closing edge is left to the filler. With y
// pointing down, rising angles run clockwise on screen; negating k keeps the starting corner and
// reverses the direction, which gives a ring opposed to the one around it.
std::vector<SDL_FPoint> Polygon(float cx, float cy, float r, int corners, bool clockwise = true) {
  std::vector<SDL_FPoint> points;
  for (int k = 0; k < corners; ++k) {
    const float a = 6.2831853f * static_cast<float>(clockwise ? k : -k) / corners;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

std::vector<SDL_FPoint> Join(std::vector<SDL_FPoint> a, const std::vector<SDL_FPoint>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Ten corners 36 degrees apart around (50, 150), with radius 30 and 12 in turn. From the tip at y
// 120 the outline falls to about 174, rises to 162 and falls to 174 again before climbing back, so
// it changes vertical direction too often for two chains.
std::vector<SDL_FPoint> Star() {
  std::vector<SDL_FPoint> points;
  for (int k = 0; k < 10; ++k) {
    const float a = 0.6283185f * static_cast<float>(k), r = k % 2 == 0 ? 30.0f : 12.0f;
    points.push_back({50 + r * std::sin(a), 150 - r * std::cos(a)});
  }
  return points;
}

// Shapes marked true have one or two rings, each going down once and up once. Those marked false
// turn more often, have three rings, or have 300 corners. A new entry needs its flag worked out
// the same way.
const std::vector<ShapeCase>& Cases() {
  static const std::vector<ShapeCase> cases = {
      {"small diamond", {{10.3f, 5.2f}, {13.1f, 9.0f}, {10.3f, 14.7f}, {7.6f, 9.0f}}, {4}, true},
      {"sub-pixel triangle", {{20.2f, 20.2f}, {20.6f, 20.3f}, {20.4f, 20.7f}}, {3}, true},
      {"thin sliver", {{2, 40.2f}, {90, 41.0f}, {90, 41.3f}, {2, 40.4f}}, {4}, true},
      {"corners on pixel centres",
       {{30.5f, 50.5f}, {40.5f, 50.5f}, {40.5f, 60.5f}, {30.5f, 60.5f}},
       {4},
       true},
      {"off the top and left", {{-20, -10}, {30, -5}, {15, 25}}, {3}, true},
      {"off the right and bottom", {{90, 170}, {130, 180}, {95, 260}}, {3}, true},
      {"far off everywhere", {{-1e7f, -1e7f}, {1e7f, -1e7f}, {0, 1e7f}}, {3}, true},
      {"concave notch, monotone",
       {{60, 110.3f}, {90, 110.3f}, {75, 120}, {90, 129.6f}, {60, 129.6f}},
       {5},
       true},
      {"circle", Polygon(40.3f, 80.7f, 25.2f, 48), {48}, true},
      {"band between two rings",
       Join(Polygon(60.2f, 90.1f, 30, 40), Polygon(60.2f, 90.1f, 24, 40, false)),
       {40, 40},
       true},
      {"outlined diamond",
       {{50, 100}, {60, 110}, {50, 120}, {40, 110}, {50, 103}, {43, 110}, {50, 117}, {57, 110}},
       {4, 4},
       true},
      {"a line, no area", {{10, 10}, {20, 20.5f}}, {2}, true},
      {"star", Star(), {10}, false},
      {"bow tie", {{10, 140}, {40, 170}, {40, 140}, {10, 170}}, {4}, false},
      {"ship hull", {{50, 70}, {70, 100}, {55, 93}, {50, 96}, {45, 93}, {30, 100}}, {6}, false},
      {"three rings",
       Join(Join(Polygon(20, 20, 9, 6), Polygon(50, 20, 9, 6)), Polygon(80, 20, 9, 6)),
       {6, 6, 6},
       false},
      {"more corners than edges kept", Polygon(50, 100, 45, 300), {300}, false},
  };
  return cases;
}

class PolygonRasterTest : public ::testing::TestWithParam<SDL_Color> {
 protected:
  // A surface with a different colour in every pixel, so that a pixel
  // blended twice or missed shows.
  static SDL_Surface* Background() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < kH; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      // Neither channel spills into its neighbour: x * 2 reaches 198 and y reaches 199, both below
      // 256. Red and green together already make each pixel unique; pixel (10, 20) becomes
      // 0xFF14141E.
      for (int x = 0; x < kW; ++x)
        row[x] = 0xFF000000u | static_cast<uint32_t>((x * 2) << 16 | y << 8 | (x + y) % 256);
    }
    return s;
  }

  static void FillInBands(SDL_Surface* s, const ShapeCase& c, SDL_Color color,
                          PolygonRaster::Method method) {
    // Bands run from 0 to 37, 37 to 74 and so on. As 37 does not divide 200, the sixth runs from
    // 185 to 222, so Fill is also given an end row beyond the surface.
    for (int begin = 0; begin < kH; begin += kBand)
      PolygonRaster::Fill(s, c.points.data(), c.rings.data(), c.rings.size(), color, begin,
                          begin + kBand, method);
  }
};

TEST_P(PolygonRasterTest, ChainsPaintWhatTestingEveryEdgePaints) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Checked first because a shape that wrongly fell back to testing every edge would still
    // compare equal below.
    EXPECT_EQ(PolygonRaster::FollowsChains(c.points.data(), c.rings.data(), c.rings.size()),
              c.chains);
    SDL_Surface* chains = Background();
    SDL_Surface* everyEdge = Background();
    SDL_Surface* untouched = Background();
    FillInBands(chains, c, GetParam(), PolygonRaster::Method::Best);
    FillInBands(everyEdge, c, GetParam(), PolygonRaster::Method::TestEveryEdge);
    const size_t bytes = static_cast<size_t>(chains->pitch) * kH;
    EXPECT_EQ(std::memcmp(chains->pixels, everyEdge->pixels, bytes), 0);
    // Two equal surfaces could both be unpainted, hence the comparison with a third. The two
    // exempt shapes need not paint: the triangle only touches the pixel centre (20.5, 20.5) with
    // an edge, and the line encloses nothing.
    if (c.name != "sub-pixel triangle" && c.name != "a line, no area") {
      EXPECT_NE(std::memcmp(chains->pixels, untouched->pixels, bytes), 0) << "nothing painted";
    }
    SDL_FreeSurface(chains);
    SDL_FreeSurface(everyEdge);
    SDL_FreeSurface(untouched);
  }
}

TEST_P(PolygonRasterTest, EverySpanLengthBlendsEachPixelAlike) {
  // Rows of 1 to 40 pixels from every start modulo eight: however a span is
  // split into runs of several pixels and single ones, each pixel gets
  // source over, (colour · a + pixel · (256 − a)) >> 8 per channel.
  const SDL_Color c = GetParam();
  SDL_Surface* s = Background();
  std::vector<uint32_t> before(static_cast<size_t>(kW) * kH);
  // Copies the surface as one block, which relies on its pitch being exactly kW * 4 = 400 bytes;
  // padded rows would shift every later pixel.
  std::memcpy(before.data(), s->pixels, before.size() * 4);
  for (int length = 1; length <= 40; ++length) {
    // Length 13 starts at x 5 and covers rows 52 to 54, leaving row 55 as a gap. Length 40 ends at
    // row 162, so no rectangle overlaps another or leaves the surface.
    const float x = static_cast<float>(length % 8), y = static_cast<float>(length * 4);
    const SDL_FPoint rect[4] = {{x, y}, {x + length, y}, {x + length, y + 3}, {x, y + 3}};
    const size_t ring = 4;
    PolygonRaster::Fill(s, rect, &ring, 1, c, 0, kH);
  }
  // Stretches alpha from 0..255 to 0..256, so that 255 becomes 256 and replaces the pixel exactly;
  // 128 becomes 129 and 1 stays 1. With 129, a channel of 200 over 100 gives (25800 + 12700) >> 8
  // = 150.
  const uint32_t a = c.a + (c.a >> 7);
  const auto over = [a](uint32_t colour, uint32_t d) { return (colour * a + d * (256 - a)) >> 8; };
  for (int y = 0; y < kH; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kW; ++x) {
      // Undoes the layout above: row 53 gives length 13 and remainder 1, inside; row 55 gives
      // remainder 3, the gap, where the old pixel must survive.
      const int length = y / 4;
      const bool inside =
          length >= 1 && length <= 40 && y % 4 < 3 && x >= length % 8 && x < length % 8 + length;
      const uint32_t d = before[static_cast<size_t>(y) * kW + x];
      const uint32_t expected = inside ? 0xFF000000u | over(c.r, d >> 16 & 0xFF) << 16 |
                                             over(c.g, d >> 8 & 0xFF) << 8 | over(c.b, d & 0xFF)
                                       : d;
      ASSERT_EQ(row[x], expected) << "at " << x << ", " << y;
    }
  }
  SDL_FreeSurface(s);
}

// Alphas 128, 255 and 1 cover an even mix, full replacement and the faintest blend, where rounding
// matters most.
INSTANTIATE_TEST_SUITE_P(Colours, PolygonRasterTest,
                         ::testing::Values(SDL_Color{0, 200, 255, 128}, SDL_Color{255, 40, 10, 255},
                                           SDL_Color{7, 7, 7, 1}));

}  // namespace
