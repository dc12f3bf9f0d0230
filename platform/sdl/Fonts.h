#pragma once

#include <span>
#include <string>

namespace platform::sdl {

// DejaVu Sans from Debian's fonts-dejavu-core: Latin and Cyrillic.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Where other systems keep the same font, tried after Debian's place.
inline constexpr const char* kFontPlaces[] = {
    kDefaultFontPath,
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",  // Fedora
    "/usr/share/fonts/TTF/DejaVuSans.ttf",                // Arch
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",             // openSUSE, Alpine
};

// The environment variable that names another TrueType font.
inline constexpr const char* kFontVariable = "DRIFTWING_FONT";

struct FontChoice {
  std::string path;   // a readable file; empty when there is none
  std::string error;  // why there is none, and what to do
};

// The font to draw with: `named` when given (non-empty), else the first of
// `places` that can be read. Only checks that the file can be read; a
// file that is no font fails later, when it is opened, naming its path.
FontChoice ChooseFont(const char* named, std::span<const char* const> places = kFontPlaces);

}  // namespace platform::sdl
