#pragma once
// The look shared by every menu: the neon palette, type sizes (reference
// pixels of the 720 × 1280 UI) and builders for buttons, labels and panels.

#include <string>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/TextLabel.h"
#include "engine/UiPanel.h"
#include "engine/UiRect.h"

namespace engine {
class SceneObject;
}

namespace driftwing::ui {

inline constexpr engine::Color kCyan{0.3f, 0.95f, 1.0f, 1.0f};
inline constexpr engine::Color kMagenta{1.0f, 0.32f, 0.82f, 1.0f};
inline constexpr engine::Color kLime{0.55f, 1.0f, 0.45f, 1.0f};
inline constexpr engine::Color kAmber{1.0f, 0.72f, 0.25f, 1.0f};
inline constexpr engine::Color kText{0.92f, 0.96f, 1.0f, 1.0f};
inline constexpr engine::Color kFaintText{0.62f, 0.7f, 0.85f, 1.0f};

inline constexpr float kTitleSize = 92.0f;
inline constexpr float kHeadingSize = 54.0f;
inline constexpr float kCaptionSize = 42.0f;
inline constexpr float kBodySize = 29.0f;
// Buttons a thumb hits easily: about 9 mm high on a typical phone.
inline constexpr glm::vec2 kButtonSize{460.0f, 104.0f};
// The width of a panel's contents: a margin each side of a phone's screen.
inline constexpr float kContentWidth = 620.0f;

// A rect centred at height `y` of the reference screen, kept in place
// relative to the screen's centre: on a taller or wider screen the layout
// stays together in the middle.
engine::UiRect Centered(float y, glm::vec2 size);

struct ButtonParts {
  engine::Button& button;
  engine::TextLabel& caption;  // on the child named `name` + "Text", or `captionName`
};

// A framed button under `parent` named `name`, outlined in `accent`.
ButtonParts AddButton(engine::SceneObject& parent, const std::string& name,
                      const engine::UiRect& rect, const std::string& caption,
                      engine::Button::Action action, const engine::Color& accent = kCyan,
                      float captionSize = kCaptionSize, const std::string& captionName = "");

engine::TextLabel& AddLabel(engine::SceneObject& parent, const std::string& name,
                            const engine::UiRect& rect, const std::string& text, float fontSize,
                            const engine::Color& color = kText);

// A label whose text follows the language each time it is shown (Translate).
engine::TextLabel& AddTranslatedLabel(engine::SceneObject& parent, const std::string& name,
                                      const engine::UiRect& rect, const std::string& english,
                                      const std::string& russian, float fontSize,
                                      const engine::Color& color = kText);
// Gives a label (a button's caption, say) its two texts.
void Translated(engine::TextLabel& label, const std::string& english, const std::string& russian);

// A dark, framed backdrop for a screen's lines, outlined in `accent`.
engine::UiPanel& AddPanel(engine::SceneObject& parent, const std::string& name,
                          const engine::UiRect& rect, const engine::Color& accent = kCyan);
// A quiet plate under a line drawn over the arena, so that the stars, ships
// and shots beneath it never break up its letters: the panels' dark fill and
// a faint edge.
engine::UiPanel& AddBacking(engine::SceneObject& parent, const std::string& name,
                            const engine::UiRect& rect);

}  // namespace driftwing::ui
