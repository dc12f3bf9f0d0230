// The PNG writer of a build without SDL2_image (the web page, which writes
// no files): every write fails with its reason, so a screenshot asked for
// says why there is none.

#include "engine/PrintableText.h"
#include "platform/sdl/PngFile.h"

namespace platform::sdl {

bool WritePngFile(SDL_Surface*, const std::string& path, std::string& error) {
  error = "cannot write " + engine::PrintableName(path) + ": this build writes no PNG files";
  return false;
}

}  // namespace platform::sdl
