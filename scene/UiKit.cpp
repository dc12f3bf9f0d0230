/*
 * Builds the parts that menus are made of. Each Add function makes a named child under the given
 * parent, attaches a component in the shared style and returns references, so that the caller can
 * go on adjusting it, for example with SetGlow. The functions build on one another: AddButton and
 * AddTranslatedLabel get their text from AddLabel, and AddTranslatedLabel then passes the label to
 * Translated, which attaches the Translate component.
 */
#include "scene/UiKit.h"

#include <utility>

#include "engine/SceneObject.h"
#include "flow/Translate.h"

namespace driftwing::ui {
namespace {

constexpr engine::Color kButtonFill{0.03f, 0.05f, 0.12f, 0.82f};
constexpr float kButtonOutline = 3.0f;
constexpr float kButtonCorner = 22.0f;
// A caption wraps this far inside its button's frame, never against it.
constexpr glm::vec2 kCaptionInset{24.0f, 6.0f};
constexpr engine::Color kPanelFill{0.015f, 0.025f, 0.07f, 0.8f};
constexpr float kPanelOutline = 2.0f;
constexpr float kPanelCorner = 30.0f;
// Scales the accent's own alpha in AddPanel, whereas kBackingOutlineAlpha is used as the alpha
// itself.
constexpr float kPanelOutlineAlpha = 0.45f;
constexpr int kPanelSorting = -1;  // beneath the screen's labels and buttons
// Denser than a panel: a bright star left at a fifth of its light still
// breaks up a digit.
constexpr engine::Color kBackingFill{kPanelFill.r, kPanelFill.g, kPanelFill.b, 0.92f};
constexpr float kBackingCorner = 14.0f;
constexpr float kBackingOutlineAlpha = 0.25f;

}  // namespace

// Turns a height counted from the top of the 1280-high reference screen into an offset from its
// middle: 140 becomes -500 and 860 becomes 220.
engine::UiRect Centered(float y, glm::vec2 size) {
  return {{0.5f, 0.5f}, {0.0f, y - engine::kUiReference.y * 0.5f}, size};
}

ButtonParts AddButton(engine::SceneObject& parent, const std::string& name,
                      const engine::UiRect& rect, const std::string& caption,
                      engine::Button::Action action, const engine::Color& accent, float captionSize,
                      const std::string& captionName) {
  engine::SceneObject& object = parent.CreateChild(name);
  engine::PanelStyle style;
  style.fill = kButtonFill;
  style.outline = accent;
  style.outlineWidth = kButtonOutline;
  style.cornerRadius = kButtonCorner;
  style.glow = true;
  // The action may be nullptr, as in the tutorial, when it is to be wired after the button is
  // built.
  auto& button = object.AddComponent<engine::Button>(rect, style, std::move(action));
  engine::UiRect inside = rect;
  // Doubled because the inset applies on both sides of a rect that keeps its centre: a 460 by 104
  // button leaves its caption 412 by 92.
  inside.size -= 2.0f * kCaptionInset;
  // The caption is a child of the button's own object, so it belongs to the button and not to
  // `parent`. It keeps AddLabel's default colour, kText, whatever the accent.
  engine::TextLabel& label = AddLabel(object, captionName.empty() ? name + "Text" : captionName,
                                      inside, caption, captionSize);
  return {button, label};
}

engine::TextLabel& AddLabel(engine::SceneObject& parent, const std::string& name,
                            const engine::UiRect& rect, const std::string& text, float fontSize,
                            const engine::Color& color) {
  engine::SceneObject& object = parent.CreateChild(name);
  return object.AddComponent<engine::TextLabel>(text, rect, fontSize, color);
}

engine::TextLabel& AddTranslatedLabel(engine::SceneObject& parent, const std::string& name,
                                      const engine::UiRect& rect, const std::string& english,
                                      const std::string& russian, float fontSize,
                                      const engine::Color& color) {
  engine::TextLabel& label = AddLabel(parent, name, rect, english, fontSize, color);
  // The label already holds the English text at this point; from here on Translate has both
  // versions to choose from.
  Translated(label, english, russian);
  return label;
}

void Translated(engine::TextLabel& label, const std::string& english, const std::string& russian) {
  // Translate goes on the label's own object, not on a child, so this works equally for a button's
  // caption taken from ButtonParts.
  label.Object().AddComponent<Translate>(english, russian);
}

engine::UiPanel& AddPanel(engine::SceneObject& parent, const std::string& name,
                          const engine::UiRect& rect, const engine::Color& accent) {
  engine::PanelStyle style;
  style.fill = kPanelFill;
  style.outline = {accent.r, accent.g, accent.b, accent.a * kPanelOutlineAlpha};
  style.outlineWidth = kPanelOutline;
  style.cornerRadius = kPanelCorner;
  auto& panel = parent.CreateChild(name).AddComponent<engine::UiPanel>(rect, style);
  panel.SetSortingOrder(kPanelSorting);
  return panel;
}

engine::UiPanel& AddBacking(engine::SceneObject& parent, const std::string& name,
                            const engine::UiRect& rect) {
  engine::PanelStyle style;
  style.fill = kBackingFill;
  style.outline = {kFaintText.r, kFaintText.g, kFaintText.b, kBackingOutlineAlpha};
  style.outlineWidth = kPanelOutline;
  style.cornerRadius = kBackingCorner;
  auto& panel = parent.CreateChild(name).AddComponent<engine::UiPanel>(rect, style);
  panel.SetSortingOrder(kPanelSorting);
  return panel;
}

}  // namespace driftwing::ui
