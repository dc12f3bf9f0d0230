#pragma once
// Facts about the screen the game is shown on, kept current by the back-end.

namespace engine {

struct Screen {
  int width = 540;  // pixels
  int height = 960;
  bool isAndroid = false;

  // Width over height, as floats.
  float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
};

}  // namespace engine
