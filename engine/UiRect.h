#pragma once
// Screen-space rectangles for the UI. Layouts are authored for a portrait
// reference screen and scaled uniformly to the real one (the smaller of the
// two ratios), so nothing authored inside the reference leaves the screen.
// Pixels count from the screen's top-left corner, y down, like Input.

#include <glm/glm.hpp>

#include "engine/Screen.h"

namespace engine {

// The screen the UI is authored for, in reference pixels.
inline constexpr glm::vec2 kUiReference{720.0f, 1280.0f};

// Real pixels per reference pixel on `screen`.
float UiScale(const Screen& screen);

struct PixelRect {
  glm::vec2 min{0.0f};  // top-left corner
  glm::vec2 size{0.0f};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  // Edges included on the top-left, excluded on the bottom-right, so two
  // rects that share an edge never both contain a point.
  bool Contains(glm::vec2 point) const;
};

struct UiRect {
  glm::vec2 anchor{0.5f};          // a point of the screen, (0, 0) top-left to (1, 1)
  glm::vec2 offset{0.0f};          // the rect's centre from the anchor, reference pixels
  glm::vec2 size{100.0f};          // reference pixels
  glm::vec2 screenFraction{0.0f};  // added to the size, in fractions of the screen

  // The rect on `screen`, in real pixels.
  PixelRect Resolve(const Screen& screen) const;
  // A rect covering the whole screen.
  static UiRect FullScreen() { return {{0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}}; }
};

}  // namespace engine
