#include "scene/UiKit.h"

#include <utility>

#include "engine/SceneObject.h"

namespace driftwing::ui {
namespace {

constexpr engine::Color kButtonFill{0.03f, 0.05f, 0.12f, 0.82f};
constexpr float kButtonOutline = 3.0f;
constexpr float kButtonCorner = 22.0f;

}  // namespace

engine::UiRect Centered(float y, glm::vec2 size) {
  return {{0.5f, 0.5f}, {0.0f, y - engine::kUiReference.y * 0.5f}, size};
}

ButtonParts AddButton(engine::SceneObject& parent, const std::string& name,
                      const engine::UiRect& rect, const std::string& caption,
                      engine::Button::Action action, const engine::Color& accent) {
  engine::SceneObject& object = parent.CreateChild(name);
  engine::PanelStyle style;
  style.fill = kButtonFill;
  style.outline = accent;
  style.outlineWidth = kButtonOutline;
  style.cornerRadius = kButtonCorner;
  style.glow = true;
  auto& button = object.AddComponent<engine::Button>(rect, style, std::move(action));
  engine::TextLabel& label = AddLabel(object, name + "Text", rect, caption, kCaptionSize);
  return {button, label};
}

engine::TextLabel& AddLabel(engine::SceneObject& parent, const std::string& name,
                            const engine::UiRect& rect, const std::string& text, float fontSize,
                            const engine::Color& color) {
  engine::SceneObject& object = parent.CreateChild(name);
  return object.AddComponent<engine::TextLabel>(text, rect, fontSize, color);
}

}  // namespace driftwing::ui
