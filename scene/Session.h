#pragma once
// The session's objects: the session data, the sound (the click and the
// gameplay loop), the back key, the line over gameplay, and the session
// controller with the enemy factory and the ad component.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace driftwing {

class Exit;
class GameController;
class SoundController;

struct SessionServices {
  SoundController& sound;
  Exit& exit;
};

// "StaticData", "SoundController" (with the loop's "GameSound") and "Exit".
// Made first: the singletons are there before anything asks for them.
SessionServices AddSessionServices(engine::Scene& scene);

// "GameplayHud": the level and the lives, while gameplay is shown.
void AddHudLine(engine::Scene& scene);

// The object "GameController": the controller with its player, enemies and
// bullets groups set, the factory with the enemy ship and base templates,
// and the Adv. Made after the containers and the player, which it and the
// factory look for on creation; in a scene already loaded, its object is
// switched on once all of this is set, so that its creation finds its links.
GameController& AddGameController(engine::Scene& scene, engine::SceneObject& player,
                                  engine::SceneObject& enemies, engine::SceneObject& bullets);

}  // namespace driftwing
