#pragma once
// A pressable screen-space rectangle with an action. It draws itself with its
// style (its caption is a TextLabel, usually on the same object or a child)
// and brightens for a moment when pressed. UiEventSystem decides which
// button a press lands on.

#include <functional>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/PanelStyle.h"
#include "engine/Ref.h"
#include "engine/UiRect.h"

namespace engine {

class Button : public Behaviour {
 public:
  using Action = std::function<void()>;

  Button() = default;
  Button(const UiRect& rect, const PanelStyle& style, Action action)
      : rect_(rect), style_(style), action_(std::move(action)) {}
  std::optional<DrawKind> GetDrawKind() const override { return DrawKind::Button; }

  const UiRect& Rect() const { return rect_; }
  void SetRect(const UiRect& rect) { rect_ = rect; }
  const PanelStyle& Style() const { return style_; }
  void SetStyle(const PanelStyle& style) { style_ = style; }
  // An action that needs nothing that can be destroyed (it logs, say).
  void SetAction(Action action) { action_ = std::move(action); }
  // Presses call `method` on `target`, held by a safe reference: once the
  // target is gone a press does nothing but say so in the log.
  template <class T>
  void SetTarget(T& target, void (T::*method)()) {
    action_ = [this, ref = Ref<T>(target), method] {
      if (T* t = ref.Get()) return (t->*method)();
      LogTargetGone();
    };
  }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Whether the keyboard's focus is on it (UiEventSystem sets it); drawn lit.
  bool Focused() const { return focused_; }
  void SetFocused(bool focused) { focused_ = focused; }

  // Runs the action (if any) and starts the press highlight.
  void Press();
  // 1 just after a press, falling to 0 over kPressFlashSeconds; at least
  // kFocusHighlight while focused.
  float PressHighlight() const;

  void OnFrame(float dt) override;

  static constexpr float kPressFlashSeconds = 0.15f;
  static constexpr float kFocusHighlight = 0.5f;

 private:
  void LogTargetGone() const;

  UiRect rect_;
  PanelStyle style_;
  Action action_;
  int sortingOrder_ = 0;
  float flash_ = 0.0f;
  bool focused_ = false;
};

}  // namespace engine
