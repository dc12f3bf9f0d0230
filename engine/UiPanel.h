#pragma once
// A screen-space rectangle drawn with a PanelStyle: menu backgrounds, frames,
// veils. A panel that blocks presses hides the buttons drawn beneath it from
// the pointer (a full-screen overlay, say).

#include "engine/Component.h"
#include "engine/PanelStyle.h"
#include "engine/UiRect.h"

namespace engine {

class UiPanel : public Component {
 public:
  UiPanel() = default;
  UiPanel(const UiRect& rect, const PanelStyle& style) : rect_(rect), style_(style) {}
  std::optional<DrawKind> GetDrawKind() const override { return DrawKind::Panel; }

  const UiRect& Rect() const { return rect_; }
  void SetRect(const UiRect& rect) { rect_ = rect; }
  const PanelStyle& Style() const { return style_; }
  void SetStyle(const PanelStyle& style) { style_ = style; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool BlocksPresses() const { return blocksPresses_; }
  void SetBlocksPresses(bool blocks) { blocksPresses_ = blocks; }

 private:
  UiRect rect_;
  PanelStyle style_;
  int sortingOrder_ = 0;
  bool blocksPresses_ = false;
};

}  // namespace engine
