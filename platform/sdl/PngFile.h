#pragma once
// PNG files of SDL surfaces that are written whole or not at all: libpng
// encodes the picture into memory (fast settings: a screenshot must not
// stall the game), every failure of it reported, and WriteWholeFile writes
// the bytes (temporary file, sync, rename).

#include <SDL.h>

#include <string>

namespace platform::sdl {

// Writes `surface` to `path` as a PNG, replacing any file there. False with
// `error` = "cannot write PATH: REASON" on any failure, leaving no file
// behind (nor a part of one).
bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace platform::sdl
