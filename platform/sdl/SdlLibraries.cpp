#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifdef DRIFTWING_HAS_PNG
#include <SDL_image.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>

#include "engine/Log.h"

namespace platform::sdl {
namespace {

// The page's controllers come through the browser's Gamepad API. Where
// there is none (node, which runs the web build's tests, has no navigator)
// SDL would stop the program asking for it.
bool CanHaveControllers() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({
           return typeof navigator != 'undefined' && typeof navigator.getGamepads == 'function';
         }) != 0;
#else
  return true;
#endif
}

// Game controllers, through SDL's mapping database. Without the subsystem
// the game is played as before, from the pointer and the keys.
void StartControllers() {
  if (!CanHaveControllers()) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return;
  engine::Log::Process().Warning(std::string("no game controllers: ") + SDL_GetError());
}

// libwayland prints an error line of its own when SDL probes it with no
// WAYLAND_DISPLAY and no runtime folder, where no compositor can be reached
// anyway. Then SDL is asked for its other drivers, in its own order; a driver
// the player names is used as named.
void LeaveOutUnreachableWayland() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || SDL_getenv("WAYLAND_DISPLAY")) return;
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return;
  std::string others;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (SDL_strcasecmp(name.c_str(), "wayland") == 0) continue;
    others += (others.empty() ? "" : ",") + name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

// SDL2_image's PNG support, in a build that has it: empty, or the reason.
std::string StartPng() {
#ifdef DRIFTWING_HAS_PNG
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    return std::string("cannot start the PNG library: ") + IMG_GetError();
#endif
  return {};
}

void StopPng() {
#ifdef DRIFTWING_HAS_PNG
  IMG_Quit();
#endif
}

}  // namespace

SdlLibraries::SdlLibraries(bool video) {
  if (video) LeaveOutUnreachableWayland();
  if (SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) != 0) {
    error_ = video ? std::string("cannot open a display: ") + SDL_GetError()
                   : std::string("cannot start SDL: ") + SDL_GetError();
    return;
  }
  sdl_ = true;
  if (video) StartControllers();
  if (TTF_Init() != 0) {
    error_ = std::string("cannot start the font library: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
  if (error_ = StartPng(); !error_.empty()) return;
  image_ = true;
}

SdlLibraries::~SdlLibraries() {
  if (image_) StopPng();
  if (ttf_) TTF_Quit();
  if (sdl_) SDL_Quit();
}

}  // namespace platform::sdl
