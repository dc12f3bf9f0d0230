#include "platform/sdl/PngFile.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "engine/PrintableText.h"
#include "platform/WholeFile.h"

namespace platform::sdl {
namespace {

// zlib's level 3 with no row filter: a 720 x 1280 picture of the game (dark
// space, thin neon lines) in about 6 ms and 60 KB, where the default level
// and filters take 30 ms for 50 KB.
constexpr int kCompressionLevel = 3;

// Where the encoder writes: bytes in memory, and why it stopped, if it did.
struct Sink {
  std::vector<unsigned char> bytes;
  char reason[200] = "";
};

void OnError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
  std::strncpy(sink->reason, message, sizeof sink->reason - 1);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t size) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  bool stored = true;
  try {
    sink->bytes.insert(sink->bytes.end(), data, data + size);
  } catch (const std::bad_alloc&) {
    stored = false;
  }
  // Outside the handler: the error leaves by longjmp.
  if (!stored) png_error(png, std::strerror(ENOMEM));
}

void OnFlush(png_structp) {}

// The rows of `surface` (SDL's RGB888: one 32-bit word a pixel, the top
// byte unused) as an 8-bit RGB PNG into `sink`. libpng reports a failure by
// a long jump back here, so nothing in this frame has a destructor.
bool Encode(SDL_Surface* surface, Sink& sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  if (!png) {
    std::strncpy(sink.reason, std::strerror(ENOMEM), sizeof sink.reason - 1);
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    std::strncpy(sink.reason, std::strerror(ENOMEM), sizeof sink.reason - 1);
    png_destroy_write_struct(&png, &info);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, OnWrite, OnFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w),
               static_cast<png_uint_32>(surface->h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  // The unused byte is dropped; in memory the word is B, G, R, unused on a
  // little-endian machine and unused, R, G, B on a big-endian one.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_bgr(png);
#else
  png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
  for (int y = 0; y < surface->h; ++y)
    png_write_row(png, static_cast<png_bytep>(surface->pixels) + y * surface->pitch);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
  // The off-screen renderer's pictures are RGB888 already; anything else is
  // converted first.
  SDL_Surface* converted = nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_RGB888) {
    converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
    if (!converted) {
      error = "cannot write " + engine::PrintableName(path) + ": " + SDL_GetError();
      return false;
    }
    surface = converted;
  }
  Sink sink;
  bool encoded = false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    std::strncpy(sink.reason, SDL_GetError(), sizeof sink.reason - 1);
  } else {
    encoded = Encode(surface, sink);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
  SDL_FreeSurface(converted);
  if (!encoded) {
    error = "cannot write " + engine::PrintableName(path) + ": " + sink.reason;
    return false;
  }
  return WriteWholeFile(path, sink.bytes.data(), sink.bytes.size(), error);
}

}  // namespace platform::sdl
