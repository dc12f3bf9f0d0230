// The software path's filler: shapes painted band by band into a surface.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/VertexBatch.h"

using platform::sdl::SoftwareCanvas;

namespace {

constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kHalfCyan{0, 200, 255, 128};

class SoftwareCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 200, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(surface);
    canvas.Begin(kBlack);
  }
  void TearDown() override { SDL_FreeSurface(surface); }

  uint32_t Pixel(int x, int y) const {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    return row[x] & 0xFFFFFFu;
  }
  // Distinct colours of the pixels inside [x0, x1) × [y0, y1).
  std::set<uint32_t> Colours(int x0, int y0, int x1, int y1) const {
    std::set<uint32_t> colours;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) colours.insert(Pixel(x, y));
    return colours;
  }

  SDL_Surface* surface = nullptr;
  SoftwareCanvas canvas;
};

TEST_F(SoftwareCanvasTest, ShapesSharingEdgesBlendEachPixelOnce) {
  // A translucent square cut along its diagonal, and a hexagon as a fan of
  // triangles: seams would show as pixels blended twice.
  const SDL_FPoint upper[3] = {{10, 10}, {60, 10}, {60, 60}};
  const SDL_FPoint lower[3] = {{10, 10}, {60, 60}, {10, 60}};
  canvas.Shape(upper, 3, 0, kHalfCyan);
  canvas.Shape(lower, 3, 0, kHalfCyan);
  const SDL_FPoint hex[6] = {{50, 100}, {70, 110}, {70, 140}, {50, 150}, {30, 140}, {30, 110}};
  for (int i = 1; i + 1 < 6; ++i) {
    const SDL_FPoint triangle[3] = {hex[0], hex[i], hex[i + 1]};
    canvas.Shape(triangle, 3, 0, kHalfCyan);
  }
  canvas.Paint(surface);
  EXPECT_EQ(Colours(10, 10, 60, 60).size(), 1u);
  EXPECT_EQ(Colours(35, 115, 65, 135).size(), 1u);
  EXPECT_NE(Pixel(30, 30), 0u);
  EXPECT_EQ(Pixel(5, 5), 0u);
}

TEST_F(SoftwareCanvasTest, BandsJoinWithoutGapsOrOverlaps) {
  // Taller than many bands, with an edge on a band boundary.
  const float top = SoftwareCanvas::kBandRows;
  const SDL_FPoint rect[4] = {{20, top}, {80, top}, {80, 190}, {20, 190}};
  canvas.Shape(rect, 4, 0, kHalfCyan);
  canvas.Paint(surface);
  EXPECT_EQ(Colours(20, static_cast<int>(top), 80, 190).size(), 1u);
  EXPECT_EQ(Pixel(50, static_cast<int>(top) - 1), 0u);
  EXPECT_EQ(Pixel(50, 190), 0u);
}

TEST_F(SoftwareCanvasTest, AClosedOutlineLeavesItsInsideAlone) {
  platform::sdl::VertexBatch batch(nullptr);
  batch.SetCanvas(&canvas);
  const glm::vec2 square[4] = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};
  batch.Stroke(square, 4, true, 6, SDL_Color{255, 255, 255, 255});
  batch.Flush();
  canvas.Paint(surface);
  EXPECT_EQ(Pixel(50, 50), 0u);         // inside
  EXPECT_EQ(Pixel(50, 20), 0xFFFFFFu);  // on the line
  EXPECT_EQ(Pixel(80, 50), 0xFFFFFFu);
  EXPECT_EQ(Pixel(50, 10), 0u);                             // outside
  EXPECT_EQ(Colours(18, 18, 23, 23).count(0xFFFFFFu), 1u);  // the mitred corner is there
}

TEST_F(SoftwareCanvasTest, ShapesFarOffTheSurfaceAreClipped) {
  const SDL_FPoint huge[3] = {{-1e7f, -1e7f}, {1e7f, -1e7f}, {0, 1e7f}};
  const SDL_FPoint away[3] = {{5000, 5000}, {6000, 5000}, {5500, 6000}};
  canvas.Shape(away, 3, 0, kHalfCyan);
  canvas.Shape(huge, 3, 0, SDL_Color{10, 20, 30, 255});
  canvas.Paint(surface);
  EXPECT_EQ(Colours(0, 0, 100, 200), std::set<uint32_t>{0x0A141Eu});
}

}  // namespace
