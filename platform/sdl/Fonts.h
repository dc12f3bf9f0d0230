#pragma once

namespace platform::sdl {

// DejaVu Sans from Debian's fonts-dejavu-core: Latin and Cyrillic.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace platform::sdl
