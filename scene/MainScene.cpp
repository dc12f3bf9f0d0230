#include "scene/MainScene.h"

#include "engine/Scene.h"

namespace driftwing {

void BuildMainScene(engine::Scene& scene) {
  scene.CreateObject("BulletsContainer");
  scene.CreateObject("EnemiesContainer");
}

}  // namespace driftwing
