#pragma once
// Keeps SDL and its helper libraries (fonts; PNG where the build has it)
// initialised for as long as it lives. The video subsystem is only brought
// up when a window is wanted (and game controllers with it): off-screen
// pictures need no display.

#include <string>

namespace platform::sdl {

class SdlLibraries {
 public:
  explicit SdlLibraries(bool video);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

  bool Ok() const { return error_.empty(); }
  // Why initialisation failed, for the user.
  const std::string& Error() const { return error_; }

 private:
  std::string error_;
  bool sdl_ = false, ttf_ = false, image_ = false;
};

}  // namespace platform::sdl
