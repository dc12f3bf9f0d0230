/*
 * Creates the objects that run a session apart from its screens. AddSessionServices comes first
 * and returns references to components that live on scene objects, which the caller uses to wire
 * buttons. AddGameController comes after the player and the containers, and returns a controller
 * whose screen links and labels the caller still has to fill in.
 */
#include "scene/Session.h"

#include "engine/AudioSource.h"
#include "engine/Scene.h"
#include "flow/Adv.h"
#include "flow/Exit.h"
#include "flow/GameController.h"
#include "flow/HudLine.h"
#include "flow/SoundController.h"
#include "flow/StartGameSoundSource.h"
#include "flow/StaticData.h"
#include "levels/EnemiesFactory.h"
#include "scene/Bases.h"
#include "scene/EnemyShip.h"
#include "scene/Sounds.h"
#include "scene/UiKit.h"

namespace driftwing {
namespace {

// Over the arena, clear of the screen's top edge (and of a phone's notch).
constexpr engine::UiRect kHudRect{{0.5f, 0.0f}, {0.0f, 62.0f}, {680.0f, 48.0f}};
constexpr float kHudFont = 27.0f;
// Wide enough for the longer language's line with two-digit lives.
constexpr engine::UiRect kHudBackingRect{kHudRect.anchor, kHudRect.offset, {520.0f, 46.0f}};

}  // namespace

SessionServices AddSessionServices(engine::Scene& scene) {
  scene.CreateObject("StaticData").AddComponent<StaticData>();
  engine::SceneObject& soundObject = scene.CreateObject("SoundController");
  auto& sound = soundObject.AddComponent<SoundController>();
  const sounds::GameSounds& clips = sounds::Sounds();
  sound.ClickSound = clips.click;
  sound.FightSounds = {clips.shot,          clips.shieldHit, clips.hit,      clips.explosion,
                       clips.baseDestroyed, clips.levelWon,  clips.levelLost};
  // The loop has a child object to itself, holding both the audio source and the
  // StartGameSoundSource that goes with it.
  engine::SceneObject& loopObject = soundObject.CreateChild("GameSound");
  auto& source = loopObject.AddComponent<engine::AudioSource>();
  source.clip = sounds::Sounds().gameLoop;
  // Keeps the music from starting together with the scene. The sound controller gets a link to the
  // loop's component below instead.
  source.playOnStart = false;
  source.loop = true;
  source.bus = engine::AudioBus::Music;
  auto& loop = loopObject.AddComponent<StartGameSoundSource>();
  loop.Sound = sounds::Sounds().gameLoop;
  sound.StartGameSoundSource = loop;
  auto& exit = scene.CreateObject("Exit").AddComponent<Exit>();
  return {sound, exit};
}

// HudLine sits on the parent object, which stays active while the label is switched off. The
// backing hangs on the label's object, so the two appear and vanish together.
void AddHudLine(engine::Scene& scene) {
  engine::SceneObject& hud = scene.CreateObject("GameplayHud");
  auto& line = hud.AddComponent<HudLine>();
  line.line = ui::AddLabel(hud, "GameplayLine", kHudRect, "", kHudFont, ui::kFaintText);
  ui::AddBacking(line.line->Object(), "GameplayLineBacking", kHudBackingRect);
  line.line->Object().SetActive(false);
}

GameController& AddGameController(engine::Scene& scene, engine::SceneObject& player,
                                  engine::SceneObject& enemies, engine::SceneObject& bullets) {
  engine::SceneObject& object = scene.CreateObject("GameController");
  object.SetActive(false);  // until wired
  auto& controller = object.AddComponent<GameController>();
  controller.Player = player;
  controller.EnemiesContainer = enemies;
  controller.BulletContainer = bullets;
  // The factory shares the controller's object and gets its templates while that object is still
  // switched off.
  auto& factory = object.AddComponent<EnemiesFactory>();
  factory.BronzeDriverBronzeShip = EnemyShipTemplate();
  SetBaseTemplates(factory);
  // Must be set before the return: SetUpController copies this link to the results screen, and
  // WireButtons copies it into the ad button's action.
  controller.adv = object.AddComponent<Adv>();
  object.SetActive(true);
  return controller;
}

}  // namespace driftwing
