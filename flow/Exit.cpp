/*
 * Polls for Escape's release each frame and either backgrounds the app or takes the exit button's
 * own path; without a sound controller, quitting is silent.
 */
#include "flow/Exit.h"

#include "engine/Scene.h"
#include "flow/SoundController.h"

namespace driftwing {

void Exit::OnFrame(float /*dt*/) {
  engine::Scene& scene = GetScene();
  if (!scene.GetInput().KeyUp(engine::Key::Escape)) return;
  if (scene.GetScreen().isAndroid) return scene.GetPlatform().MoveTaskToBack();
  ExitGame();
}

void Exit::ExitGame() {
  if (SoundController::i) SoundController::i->PlayClickSound();
  GetScene().GetPlatform().Quit();
  GetScene().Log().Info("Application.Exit()");
}

}  // namespace driftwing
