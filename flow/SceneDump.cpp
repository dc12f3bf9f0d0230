/*
 * Collects the active texts, the pressable buttons and the state hash of a scene into an ordered
 * JSON object, whose keys keep the order of insertion, and prints it as one line.
 */
#include "flow/SceneDump.h"

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "engine/TextLabel.h"
#include "engine/UiEventSystem.h"
#include "engine/WorldText.h"

namespace driftwing {
namespace {

using Json = nlohmann::ordered_json;

template <class Text>
void AddTexts(const engine::Scene& scene, Json& texts) {
  for (const Text* t : scene.FindAll<Text>()) {
    const std::string& name = t->Object().Name();
    if (!texts.contains(name)) texts[name] = t->Text();
  }
}

}  // namespace

std::string DumpScene(const engine::Scene& scene) {
  Json texts = Json::object();
  // Labels go first, so a label keeps its name against a world text on an object of the same name.
  AddTexts<engine::TextLabel>(scene, texts);
  AddTexts<engine::WorldText>(scene, texts);
  Json buttons = Json::array();
  for (const engine::Button* b : engine::UiEventSystem::PressableButtons(scene))
    buttons.push_back(b->Object().Name());
  const Json line = {
      {"frame", scene.FrameCount()},
      {"texts", texts},
      {"buttons", buttons},
      {"state_hash", engine::StateHasher::Text(engine::StateHasher::OfScene(scene))}};
  // A text that is not valid UTF-8 shows U+FFFD rather than stopping the run.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace driftwing
