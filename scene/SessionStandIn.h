#pragma once
// STAND-IN for the session controller's level building and its per-frame
// check, until the session issue builds them into GameController (which then
// replaces this file). It builds the level at the cursor of LevelsData
// through the real EnemiesFactory and pilots, filling the controller's
// Enemies; while gameplay is shown it rebuilds the same level when the
// player's ship is dead (putting the ship back at its start), advances the
// cursor and builds the next level when this one is won, and ticks the
// pilots' respawn. No menus, lives or ads: spent projectiles are freed here,
// as the results screen will do, and now and then during a long level.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace driftwing {

class EnemiesFactory;
class PlayerInput;

class SessionStandIn : public engine::Behaviour {
 public:
  engine::Ref<PlayerInput> player;                    // set in the scene
  engine::Ref<engine::SceneObject> EnemiesContainer;  // set in the scene
  float cleanUpPeriod = 5;                            // seconds between frees of spent projectiles

  // Builds the level at the cursor: the old enemies destroyed, the new ones
  // created and placed, the player put back, the projectiles switched off.
  void Restart();

  // The factory on the same object.
  void OnCreate() override;
  void OnStart() override { Restart(); }
  void OnFrame(float dt) override;

 private:
  bool LevelWon() const;
  void FreeSpentProjectiles();

  engine::Ref<EnemiesFactory> factory;
  float cleanUpTime = 0;
};

}  // namespace driftwing
