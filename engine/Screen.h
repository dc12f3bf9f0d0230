#pragma once
// Facts about the screen the game is shown on, kept current by the back-end.

#include <algorithm>

namespace engine {

struct Screen {
  // The sides the game is ever given, in pixels: a window smaller or larger
  // is played at the nearest such size, and a picture or a script's `size`
  // outside them is refused, so that a recorded window always replays.
  static constexpr int kMinSide = 16, kMaxSide = 8192;

  int width = 540;  // pixels
  int height = 960;
  bool isAndroid = false;

  // Width over height, as floats.
  float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }

  // `pixels` brought into kMinSide..kMaxSide.
  static int ClampSide(int pixels) { return std::clamp(pixels, kMinSide, kMaxSide); }
};

}  // namespace engine
