#include "platform/sdl/Fonts.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/PrintableText.h"

namespace platform::sdl {
namespace {

// Empty when the file can be opened for reading, else the reason. Only a
// regular file: opening a pipe would wait for a writer for ever.
std::string Unreadable(const char* path) {
  struct stat info {};
  if (stat(path, &info) != 0) return std::strerror(errno);
  if (!S_ISREG(info.st_mode))
    return S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return std::strerror(errno);
  std::fclose(file);
  return {};
}

}  // namespace

FontChoice ChooseFont(const char* named, std::span<const char* const> places) {
  if (named && *named) {
    if (std::string why = Unreadable(named); !why.empty())
      return {{},
              "cannot open the font " + engine::PrintableName(named) + " (" + kFontVariable +
                  "): " + why};
    return {named, {}};
  }
  std::string tried;
  for (const char* place : places) {
    if (Unreadable(place).empty()) return {place, {}};
    tried += tried.empty() ? place : std::string(", ") + place;
  }
  return {{},
          "cannot find the font DejaVu Sans (looked for " + tried +
              "): install fonts-dejavu-core, or name a TrueType font in " + kFontVariable};
}

}  // namespace platform::sdl
