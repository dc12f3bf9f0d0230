#include "platform/sdl/ScenePicture.h"

#include "platform/sdl/OffscreenRenderer.h"

namespace platform::sdl {

bool WriteScenePicture(const engine::FrameRecord& picture, int width, int height, const std::string& path,
                       const std::string& fontPath, std::string& error) {
  std::unique_ptr<OffscreenRenderer> r = OffscreenRenderer::Create(width, height, fontPath, error);
  if (!r) return false;
  r->Render(picture);
  // A picture with a label missing is not the picture that was asked for.
  if (const std::string& failure = r->Text().LastPictureFailure(); !failure.empty()) {
    error = "cannot draw " + path + ": " + failure;
    return false;
  }
  return r->SavePng(path, error);
}

}  // namespace platform::sdl
