#include "platform/sdl/PngFile.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "platform/WholeFile.h"

namespace platform::sdl {
namespace {

// A PNG ends with an empty IEND chunk: its length, its type and its CRC.
constexpr unsigned char kEndChunk[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

// Where the encoder's stream writes: bytes in memory, and whether any write
// was refused for want of memory.
struct MemorySink {
  std::vector<unsigned char> bytes;
  bool outOfMemory = false;
};

MemorySink& SinkOf(SDL_RWops* stream) {
  return *static_cast<MemorySink*>(stream->hidden.unknown.data1);
}

size_t SDLCALL SinkWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  MemorySink& sink = SinkOf(stream);
  if (sink.outOfMemory || size == 0) return 0;
  const auto* bytes = static_cast<const unsigned char*>(data);
  try {
    sink.bytes.insert(sink.bytes.end(), bytes, bytes + size * count);
  } catch (const std::bad_alloc&) {
    sink.outOfMemory = true;
    return 0;
  }
  return count;
}

Sint64 SDLCALL SinkSize(SDL_RWops* stream) {
  return static_cast<Sint64>(SinkOf(stream).bytes.size());
}

// Only "where am I" is answered: the encoder writes front to back.
Sint64 SDLCALL SinkSeek(SDL_RWops* stream, Sint64 offset, int whence) {
  if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return SinkSize(stream);
  return SDL_SetError("the PNG stream cannot seek");
}

size_t SDLCALL SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

int SDLCALL SinkClose(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

bool IsWholePng(const std::vector<unsigned char>& bytes) {
  constexpr size_t kEnd = sizeof kEndChunk;
  return bytes.size() > kEnd && std::equal(bytes.end() - kEnd, bytes.end(), kEndChunk);
}

// The PNG of `surface` in `sink`; the reason when it could not be made.
std::string Encode(SDL_Surface* surface, MemorySink& sink) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return std::strerror(ENOMEM);
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = SinkSize;
  stream->seek = SinkSeek;
  stream->read = SinkRead;
  stream->write = SinkWrite;
  stream->close = SinkClose;
  stream->hidden.unknown.data1 = &sink;
  SDL_ClearError();
  const bool encoded = IMG_SavePNG_RW(surface, stream, 1) == 0;
  if (sink.outOfMemory) return std::strerror(ENOMEM);
  // The encoder may give up on the way (out of memory) and still say it is
  // done: what it wrote tells.
  if (encoded && IsWholePng(sink.bytes)) return {};
  const char* reason = IMG_GetError();
  return reason && *reason ? reason : "the PNG encoder stopped before the end of the picture";
}

}  // namespace

bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
  MemorySink sink;
  if (std::string reason = Encode(surface, sink); !reason.empty()) {
    error = "cannot write " + path + ": " + reason;
    return false;
  }
  return WriteWholeFile(path, sink.bytes.data(), sink.bytes.size(), error);
}

}  // namespace platform::sdl
