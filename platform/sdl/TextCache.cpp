#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cstdint>

#include "engine/Log.h"
#include "engine/PrintableText.h"

namespace platform::sdl {
namespace {

// A component not drawn for this many pictures loses its texture.
constexpr uint64_t kIdlePictures = 120;
// Fonts below this size are unreadable anyway and above it waste memory.
constexpr int kMinPixelSize = 4, kMaxPixelSize = 512;
// Bytes of a failed text quoted in its message, and failed texts remembered
// so as to log each once (past that, the memory starts again).
constexpr size_t kQuotedBytes = 40, kLoggedFailures = 256;

// The start of `text` in quotes, cut at a character's first byte.
std::string Quote(const std::string& text) {
  if (text.size() <= kQuotedBytes) return "\"" + text + "\"";
  size_t cut = kQuotedBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + text.substr(0, cut) + "…\"";
}

// SDL_ttf's reason, or the one it leaves unsaid: it refuses a picture of
// more than 2 GB without a word.
std::string TtfReason() {
  const char* reason = TTF_GetError();
  return reason && *reason ? reason : "the picture would be too large";
}

int WrappedAlign(WrapAlign align) {
  switch (align) {
    case WrapAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case WrapAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case WrapAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

// Keeps the part of `surface` (white glyphs with coverage in alpha) that has
// ink, as the picture's mask: wrapped text is as wide as its wrap, mostly
// empty, and the software path pays for every pixel it looks at.
void KeepInk(SDL_Surface* surface, TextTexture& picture) {
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) {  // nothing but spaces
    SDL_FreeSurface(surface);
    return;
  }
  SDL_Rect ink{left, top, right - left + 1, bottom - top + 1};
  SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (cut) {
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface, &ink, cut, nullptr);
    SDL_FreeSurface(surface);
    picture.mask = cut;
    picture.maskX = left;
    picture.maskY = top;
  } else {
    picture.mask = surface;
  }
}

}  // namespace

std::unique_ptr<TextCache> TextCache::Open(SDL_Renderer* renderer, const std::string& fontPath,
                                           std::string& error) {
  std::unique_ptr<TextCache> cache(new TextCache(renderer, fontPath));
  if (!cache->Font(32)) {
    error = "cannot open the font " + engine::PrintableName(fontPath) + ": " + TTF_GetError();
    return nullptr;
  }
  return cache;
}

TextCache::~TextCache() {
  for (auto& [owner, entry] : entries_) Free(entry);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (font) fonts_[pixelSize] = font;
  return font;
}

TextTexture TextCache::Get(uint64_t owner, const std::string& text, int pixelSize, int wrapWidth,
                           WrapAlign align, int layer, int halo) {
  static_assert(kHaloLayers < 4);
  Entry& entry = entries_[owner << 2 | static_cast<uint64_t>(layer & 3)];
  if (entry.text != text || entry.pixelSize != pixelSize || entry.wrapWidth != wrapWidth ||
      entry.align != align || entry.halo != halo) {
    entry.halo = halo;
    entry.text = text;
    entry.pixelSize = pixelSize;
    entry.wrapWidth = wrapWidth;
    entry.align = align;
    Rasterise(entry);
  }
  entry.lastUsed = picture_;
  if (!entry.failure.empty() && pictureFailure_.empty()) pictureFailure_ = entry.failure;
  return entry.picture;
}

void TextCache::Rasterise(Entry& entry) {
  Free(entry);
  if (entry.text.empty()) return;
  SDL_ClearError();
  TTF_Font* font = Font(entry.pixelSize);
  if (!font) return Fail(entry, "cannot open the font: " + TtfReason());
  ++rasterisations_;
  TTF_SetFontWrappedAlign(font, WrappedAlign(entry.align));
  const SDL_Color white{255, 255, 255, 255};
  TTF_SetFontOutline(font, entry.halo);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font, entry.text.c_str(), white, static_cast<Uint32>(std::max(0, entry.wrapWidth)));
  TTF_SetFontOutline(font, 0);
  if (!surface) return Fail(entry, TtfReason());
  entry.picture.width = surface->w;
  entry.picture.height = surface->h;
  if (!renderer_) {
    KeepInk(surface, entry.picture);
    return;
  }
  entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!entry.picture.texture) return Fail(entry, SDL_GetError());
  SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
}

void TextCache::Fail(Entry& entry, const std::string& reason) {
  Free(entry);
  const int pixelSize = std::clamp(entry.pixelSize, kMinPixelSize, kMaxPixelSize);
  entry.failure = "cannot render the text " + Quote(entry.text) + " at " +
                  std::to_string(pixelSize) + " px: " + reason;
  if (loggedFailures_.size() >= kLoggedFailures) loggedFailures_.clear();
  if (loggedFailures_.insert(entry.text).second) engine::Log::Process().Warning(entry.failure);
}

void TextCache::Free(Entry& entry) {
  if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
  if (entry.picture.mask) SDL_FreeSurface(entry.picture.mask);
  entry.picture = {};
  entry.failure.clear();
}

void TextCache::EndPicture() {
  lastPictureFailure_ = std::move(pictureFailure_);
  pictureFailure_.clear();
  ++picture_;
  if (picture_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& entry = it->second;
    if (picture_ - entry.lastUsed > kIdlePictures) {
      Free(entry);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::sdl
