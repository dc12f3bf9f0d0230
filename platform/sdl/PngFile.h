#pragma once
// PNG files of SDL surfaces that are written whole or not at all. SDL_image
// ignores failed writes and closes, so the picture is encoded into memory
// through a stream of our own that notes every failure, checked for its end
// chunk, and then written by WriteWholeFile (temporary file, sync, rename).

#include <SDL.h>

#include <string>

namespace platform::sdl {

// Writes `surface` to `path` as a PNG, replacing any file there. False with
// `error` = "cannot write PATH: REASON" on any failure, leaving no file
// behind (nor a part of one).
bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace platform::sdl
