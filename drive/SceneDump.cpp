/*
 * Gathers what the scene, the session controller and the static data hold into one line of JSON,
 * and into a smaller report on the session. The helpers each build one part, and DumpScene joins
 * them; the ordered JSON type keeps keys as inserted, so the order of the statements is the order
 * of the output. Where the controller or the static data is absent, empty or zero values stand in.
 * Dumping is not a pure read: it takes the started sounds from the audio output.
 */
#include "drive/SceneDump.h"

#include <nlohmann/json.hpp>

#include "combat/Bullet.h"
#include "combat/Ship.h"
#include "controls/PlayerInput.h"
#include "engine/AudioOutput.h"
#include "engine/Button.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "engine/TextLabel.h"
#include "engine/UiEventSystem.h"
#include "engine/WorldText.h"
#include "flow/GameController.h"
#include "flow/StaticData.h"
#include "levels/LevelsData.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing {
namespace {

using Json = nlohmann::ordered_json;

// Runs once for labels and then for world texts on the same object, so a label's text wins over
// that of a world text with the same name.
template <class Text>
void AddTexts(const engine::Scene& scene, Json& texts) {
  for (const Text* t : scene.FindAll<Text>()) {
    const std::string& name = t->Object().Name();
    if (!texts.contains(name)) texts[name] = t->Text();
  }
}

Json Position(const engine::SceneObject& object) {
  const glm::vec3 p = object.GetTransform().Position();
  return Json::array({p.x, p.y});
}

Json Screens() {
  Json screens = Json::array();
  // Without a controller the result is an empty array, not null.
  if (GameController::i)
    for (const char* name : GameController::i->ShownScreens()) screens.push_back(name);
  return screens;
}

// Gives JSON null without a controller or a player. A player whose ship link is empty still gets
// an object, with dead false and both shields 0.
Json PlayerState() {
  const PlayerInput* player = GameController::i ? GameController::i->GetPlayer() : nullptr;
  if (!player) return nullptr;
  const Ship* ship = player->ship.Get();
  Json upgrades = Json::object();
  if (const auto* levels = player->Object().GetComponent<ShipUpgrades>())
    for (const ShipUpgrades::LevelField& field : ShipUpgrades::LevelFields())
      upgrades[std::string(field.name)] = field.get(*levels);
  return {{"dead", ship && ship->IsDead()},
          {"shield", ship ? ship->shield : 0.0f},
          {"shield_max", ship ? ship->shieldMax : 0.0f},
          {"position", Position(player->Object())},
          {"upgrades", upgrades}};
}

Json EnemiesState() {
  Json enemies = Json::array();
  if (!GameController::i) return enemies;
  const std::vector<EnemyRef>& all = GameController::i->Enemies;
  const std::vector<LevelsData::EnemyType>& kinds = GameController::i->EnemyKinds();
  for (size_t k = 0; k < all.size(); ++k) {
    // An empty reference still gets a row, dead and with a null position, so that row k remains
    // enemy k.
    const IEnemy* enemy = all[k].Get();
    Json row = Json::object();
    // Kinds are matched to enemies by index alone, which means something only while both lists
    // have the same length; otherwise the kind is left empty.
    row["kind"] = kinds.size() == all.size() ? std::string(LevelsData::Name(kinds[k])) : "";
    row["dead"] = !enemy || enemy->IsDead();
    row["position"] = enemy ? Position(enemy->EnemyObject()) : Json(nullptr);
    enemies.push_back(row);
  }
  return enemies;
}

}  // namespace

std::string DumpScene(const engine::Scene& scene) {
  Json texts = Json::object();
  AddTexts<engine::TextLabel>(scene, texts);
  AddTexts<engine::WorldText>(scene, texts);
  Json buttons = Json::array();
  for (const engine::Button* b : engine::UiEventSystem::PressableButtons(scene))
    buttons.push_back(b->Object().Name());
  const StaticData* data = StaticData::i.Get();
  const bool english = StaticData::LanguageNow() == StaticData::ELanguage::English;
  // The stored level counts from 0, so level 0 is written as 1.
  Json line = {{"frame", scene.FrameCount()},
               {"screens", Screens()},
               {"level", LevelsData::GetLevel() + 1},
               {"lives", data ? data->GetLives() : 0},
               {"adv_value", data ? data->AdvValue : 0},
               {"language", english ? "English" : "Russian"},
               {"sound", data && data->IsSoundOn},
               {"texts", texts},
               {"buttons", buttons},
               {"player", PlayerState()},
               {"enemies", EnemiesState()},
               {"state_hash", engine::StateHasher::Text(engine::StateHasher::OfScene(scene))}};
  // Added after the list above, since a key inside it could not be left out when false.
  if (GameController::i && GameController::i->debugImmortal) line["immortal"] = true;
  line["projectiles"] = scene.FindAll<Bullet>().size();
  line["sounds"] = scene.GetPlatform().Audio().TakeStarted();
  // A text that is not valid UTF-8 shows U+FFFD rather than stopping the run.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Works without a controller too: the screens stay empty and the counts of wins and deaths keep
// their defaults of 0.
SessionReport ReportSession() {
  SessionReport report;
  if (const GameController* controller = GameController::i.Get()) {
    for (const char* name : controller->ShownScreens()) report.screens.emplace_back(name);
    report.levelsWon = controller->LevelsWon();
    report.deaths = controller->Deaths();
  }
  report.level = LevelsData::GetLevel() + 1;
  report.lives = StaticData::i ? StaticData::i->GetLives() : 0;
  return report;
}

}  // namespace driftwing
