/*
 * Paints pictures in memory: Create makes one fixed-size surface plus a text cache and scene
 * renderer that have no SDL renderer, Render overwrites that surface, and SavePng encodes what it
 * holds.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include "platform/sdl/PngFile.h"

namespace platform::sdl {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height,
                                                             const std::string& fontPath,
                                                             std::string& error) {
  // The constructor is private, so make_unique cannot call it; on an early return the destructor
  // frees whatever was already made.
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  // WritePngFile encodes this format without converting it first.
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!r->surface_) {
    error = std::string("cannot make a picture of ") + std::to_string(width) + "x" +
            std::to_string(height) + ": " + SDL_GetError();
    return nullptr;
  }
  r->text_ = TextCache::Open(nullptr, fontPath, error);
  if (!r->text_) return nullptr;
  r->scene_ = std::make_unique<SceneRenderer>(nullptr, *r->text_);
  r->scene_->SetRasterTarget(r->surface_);
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  // Members are destroyed only after this body, so both are reset here, before the surface they
  // paint into is freed.
  scene_.reset();
  text_.reset();
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Render(const engine::FrameRecord& picture) {
  scene_->Draw(picture, surface_->w, surface_->h);
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string& error) const {
  return WritePngFile(surface_, path, error);
}

}  // namespace platform::sdl
