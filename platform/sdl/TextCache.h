#pragma once
// Rasterised text, one texture per text of a frame's record (named by its
// owner's identity), made again only when the text, pixel size, wrap width
// or alignment changes. Glyphs are
// rasterised white; colour (and fading) is applied when drawing, so a colour
// change costs nothing. Pictures are textures of one SDL renderer, or (for
// the software path, which blends them itself) plain surfaces. DejaVu Sans
// covers Latin and Cyrillic. A text that cannot be rasterised (too large a
// picture, no memory) is drawn as nothing: it is logged once as a warning and
// marks the picture it was asked for in as failed (LastPictureFailure).

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/sdl/Fonts.h"

namespace platform::sdl {

enum class WrapAlign { Left, Center, Right };

struct TextTexture {
  SDL_Texture* texture = nullptr;  // for a renderer; nullptr for empty text
  SDL_Surface* mask = nullptr;     // without one: white glyphs, ARGB8888, cut to the ink
  int maskX = 0, maskY = 0;        // where the mask sits in the picture
  int width = 0, height = 0;       // the whole picture's size, pixels
};

class TextCache {
 public:
  // Checks that the font opens; on failure `error` names the path and why.
  // Pictures become textures of `renderer`, or surfaces when it is nullptr.
  static std::unique_ptr<TextCache> Open(SDL_Renderer* renderer, const std::string& fontPath,
                                         std::string& error);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The picture of `text` (the text of `owner`, a TextItem's), rasterised at `pixelSize` and wrapped at
  // `wrapWidth` pixels (0: only at line breaks). With `layer` 1 to
  // kHaloLayers, the text's glyphs grown by `halo` pixels, a picture kept
  // apart from the plain one (layers of a glow to draw beneath it).
  // (The picture is returned by value: later calls may move the cache's.)
  TextTexture Get(uint64_t owner, const std::string& text, int pixelSize,
                  int wrapWidth, WrapAlign align, int layer = 0, int halo = 0);
  static constexpr int kHaloLayers = 3;
  // Called once a picture: frees the textures of texts that were not drawn
  // for a while (their owners may be gone).
  void EndPicture();
  // Why a text asked for in the last picture (before the last EndPicture)
  // could not be rasterised, naming the text; empty when none failed.
  const std::string& LastPictureFailure() const { return lastPictureFailure_; }

  // How many times text has been rasterised so far.
  uint64_t Rasterisations() const { return rasterisations_; }
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string text;
    int pixelSize = 0, wrapWidth = 0, halo = 0;
    WrapAlign align = WrapAlign::Center;
    TextTexture picture;
    std::string failure;  // why the picture could not be made; empty when it was
    uint64_t lastUsed = 0;
  };

  TextCache(SDL_Renderer* renderer, std::string fontPath)
      : renderer_(renderer), fontPath_(std::move(fontPath)) {}
  TTF_Font* Font(int pixelSize);
  void Rasterise(Entry& entry);
  void Fail(Entry& entry, const std::string& reason);
  static void Free(Entry& entry);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;  // by pixel size
  // By the owner's identity and the layer: identity × 4 + layer (an
  // identity's slot stays far below 2^30).
  std::unordered_map<uint64_t, Entry> entries_;
  std::string pictureFailure_, lastPictureFailure_;
  std::unordered_set<std::string> loggedFailures_;  // texts, so each is logged once
  uint64_t picture_ = 0;
  uint64_t rasterisations_ = 0;
};

}  // namespace platform::sdl
