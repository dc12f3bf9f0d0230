#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace platform::sdl {

SdlLibraries::SdlLibraries(bool video) {
  if (SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) != 0) {
    error_ = video ? std::string("cannot open a display: ") + SDL_GetError()
                   : std::string("cannot start SDL: ") + SDL_GetError();
    return;
  }
  sdl_ = true;
  if (TTF_Init() != 0) {
    error_ = std::string("cannot start the font library: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error_ = std::string("cannot start the PNG library: ") + IMG_GetError();
    return;
  }
  image_ = true;
}

SdlLibraries::~SdlLibraries() {
  if (image_) IMG_Quit();
  if (ttf_) TTF_Quit();
  if (sdl_) SDL_Quit();
}

}  // namespace platform::sdl
