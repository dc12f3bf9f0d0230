#pragma once
// Pictures of a scene without a display: the software path paints into a
// memory surface of a fixed size (24-bit colour, no alpha), which can be
// written as a PNG file. Needs SdlLibraries (video not required).

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextCache.h"

namespace engine {
class Scene;
}

namespace platform::sdl {

class OffscreenRenderer {
 public:
  // nullptr on failure, with `error` saying why (a missing font names its path).
  static std::unique_ptr<OffscreenRenderer> Create(int width, int height,
                                                   const std::string& fontPath, std::string& error);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Draws a frame's picture laid out for this renderer's size. A text that
  // could not be drawn is named by Text().LastPictureFailure().
  void Render(const engine::FrameRecord& picture);
  // Writes the last picture to `path` (replacing any file) through
  // WritePngFile; false with `error` set, and no file, when it cannot.
  bool SavePng(const std::string& path, std::string& error) const;

  SDL_Surface* Surface() const { return surface_; }
  SceneRenderer& Scene() { return *scene_; }
  TextCache& Text() { return *text_; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }

 private:
  OffscreenRenderer() = default;

  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace platform::sdl
