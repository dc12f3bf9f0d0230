#pragma once
// Draws a frame's record: the world through its camera (orthographic,
// centred on the origin, half the output's height is the camera's size),
// then the UI laid out for the output's size, in the record's order. It
// reads the record only, never the scene.
// Either through an SDL renderer (vector shapes as SDL_RenderGeometry
// batches, text as textures) or, on the software path, painted straight into
// a memory surface by a SoftwareCanvas: SDL's own software triangles cost
// 1 to 2 µs each, some 25 ms for a picture of 600 sprites.

#include <SDL.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/FrameRecord.h"
#include "engine/PanelStyle.h"
#include "engine/Screen.h"
#include "engine/UiRect.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/VertexBatch.h"

namespace engine {
struct VectorArt;
}  // namespace engine

namespace platform::sdl {

class SceneRenderer {
 public:
  // `renderer` may be nullptr on the software path (SetRasterTarget).
  SceneRenderer(SDL_Renderer* renderer, TextCache& text)
      : renderer_(renderer), text_(text), batch_(renderer) {}

  // Clears and draws a whole picture of `record` on a width × height output.
  // Does not present.
  void Draw(const engine::FrameRecord& record, int width, int height);
  // Dims the picture and writes `word` across its middle (the paused state).
  void DrawVeil(const std::string& word, int width, int height);

  // Paints pictures into `surface` itself, through a SoftwareCanvas (its
  // layout one PolygonRaster fills; the text cache must then keep surfaces);
  // nullptr: through the SDL renderer.
  void SetRasterTarget(SDL_Surface* surface) {
    raster_ = surface;
    batch_.SetCanvas(surface ? &canvas_ : nullptr);
  }
  // Outlines get a faint wide halo (the neon look); on by default.
  void SetGlow(bool glow) { glow_ = glow; }
  // Triangles in the last picture, for the benchmark.
  size_t Triangles() const { return triangles_; }

 private:
  struct View {
    glm::vec2 center;  // the origin's pixel
    float pixelsPerUnit = 1;
    glm::vec2 size;  // the output, pixels
    glm::vec2 Pixel(float x, float y) const {
      return {center.x + x * pixelsPerUnit, center.y - y * pixelsPerUnit};
    }
  };

  void DrawWorldItem(const engine::FrameRecord& record, const engine::WorldItem& item,
                     const View& view);
  void DrawScreenItem(const engine::FrameRecord& record, const engine::ScreenItem& item,
                      const engine::Screen& screen);
  void DrawArt(const engine::VectorArt& art, const glm::mat4& toWorld, glm::vec2 size,
               const engine::Color& tint, const View& view);
  void DrawParticles(const engine::FrameRecord& record, const engine::WorldItem& item,
                     const View& view);
  void DrawPanel(const engine::PixelRect& rect, const engine::PanelStyle& style, float scale,
                 float highlight);
  void DrawLabel(const engine::TextItem& label, const engine::Screen& screen);
  void DrawTexture(const TextTexture& picture, glm::vec2 topLeft, const engine::Color& color);
  void Outline(const glm::vec2* points, size_t count, bool closed, float width, SDL_Color color);
  void Flush();

  SDL_Renderer* renderer_;
  SDL_Surface* raster_ = nullptr;
  SoftwareCanvas canvas_;
  TextCache& text_;
  VertexBatch batch_;
  std::vector<glm::vec2> points_;  // scratch
  engine::TextItem veilLabel_;
  bool glow_ = true;
  size_t triangles_ = 0;
};

}  // namespace platform::sdl
