#pragma once
// The authored main scene: every object, template and tuning value the game
// starts with.

#include "upgrades/Loadout.h"

namespace engine {
class FrameGate;
class Scene;
}  // namespace engine

namespace driftwing {

// Builds the main scene into `scene` (not yet loaded). A non-empty
// `loadout` is applied to the player's ship whenever it is started. A
// `startLevel` of 1 to 100 opens, after the first menu, a new game at that
// level (a debug start); 0, the main menu.
// `english` shows the first menu in English (a debug start; the game's own
// first language is Russian).
// The scene gets the game's ad service (flow/SimulatedAds.h); the frame gate
// returned is that service, owned by the scene: every loop that plays the
// game hands it to Scene::RunFrame, so that a video holds the game.
engine::FrameGate& BuildMainScene(engine::Scene& scene, const Loadout& loadout = {},
                                  int startLevel = 0, bool english = false);

// The web page's main menu: no exit button (a page cannot close its tab).
// After the scene is loaded; the state hash is as with the button.
void HideExitButton(engine::Scene& scene);

}  // namespace driftwing
