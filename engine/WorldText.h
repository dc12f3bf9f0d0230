#pragma once
// Text placed in the world (a text mesh): centred on its object.

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class WorldText : public Component {
 public:
  explicit WorldText(std::string text = "", float height = 0.3f) : text_(std::move(text)), height_(height) {}
  std::optional<DrawKind> GetDrawKind() const override { return DrawKind::WorldText; }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // Line height in world units.
  float Height() const { return height_; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  std::string text_;
  float height_;
  Color color_;
  int sortingOrder_ = 10;
};

}  // namespace engine
