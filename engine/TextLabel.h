#pragma once
// Screen-space UI text: a string (UTF-8, "\n" breaks lines, long lines wrap
// at the rect's width), a colour, a font size in reference pixels, laid out
// inside an anchored rect.

#include <string>
#include <utility>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/TextAlign.h"
#include "engine/UiRect.h"

namespace engine {


class TextLabel : public Component {
 public:
  TextLabel() = default;
  TextLabel(std::string text, const UiRect& rect, float fontSize, Color color = {})
      : text_(std::move(text)), rect_(rect), fontSize_(fontSize), color_(color) {}
  std::optional<DrawKind> GetDrawKind() const override { return DrawKind::Label; }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // Reference pixels; the real size follows UiScale.
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  const UiRect& Rect() const { return rect_; }
  void SetRect(const UiRect& rect) { rect_ = rect; }
  TextAlign HorizontalAlign() const { return horizontal_; }
  TextAlign VerticalAlign() const { return vertical_; }
  void SetAlign(TextAlign horizontal, TextAlign vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
  }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // A soft halo of the text's colour around its glyphs (titles).
  bool Glow() const { return glow_; }
  void SetGlow(bool glow) { glow_ = glow; }

 private:
  std::string text_;
  UiRect rect_;
  float fontSize_ = 32.0f;
  Color color_;
  TextAlign horizontal_ = TextAlign::Center;
  TextAlign vertical_ = TextAlign::Center;
  int sortingOrder_ = 0;
  bool glow_ = false;
};

}  // namespace engine
