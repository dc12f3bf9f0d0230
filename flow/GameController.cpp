#include "flow/GameController.h"

#include "engine/Scene.h"

namespace driftwing {

engine::Ref<GameController> GameController::i;

GameController::~GameController() {
  if (i.Get() == this) i.Reset();
}

void GameController::OnCreate() {
  if (i) {
    GetScene().Destroy(*this);
    return;
  }
  i = this;
  Object().SetSurvivesLoads(true);
}

}  // namespace driftwing
