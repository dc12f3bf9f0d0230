/*
 * Turns authored UI rectangles into real pixels and tests points against them.
 */
#include "engine/UiRect.h"

#include <algorithm>

namespace engine {

float UiScale(const Screen& screen) {
  return std::min(static_cast<float>(screen.width) / kUiReference.x,
                  static_cast<float>(screen.height) / kUiReference.y);
}

bool PixelRect::Contains(glm::vec2 point) const {
  const glm::vec2 max = Max();
  return point.x >= min.x && point.y >= min.y && point.x < max.x && point.y < max.y;
}

PixelRect UiRect::Resolve(const Screen& screen) const {
  const glm::vec2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
  const float scale = UiScale(screen);
  // On a 1080x1920 screen the scale is 1.5, so a 100x100 size becomes 150x150 pixels before any
  // screen fraction is added.
  const glm::vec2 extent = size * scale + screenFraction * pixels;
  const glm::vec2 center = anchor * pixels + offset * scale;
  return {center - extent * 0.5f, extent};
}

}  // namespace engine
