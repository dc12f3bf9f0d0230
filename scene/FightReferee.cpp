/*
 * Runs a fight in rounds. OnStart records the position and rotation of each child of the enemies'
 * container. OnFrame then retires dead hulls, counts the time with none flying, and restores the
 * recorded hulls when comebackDelay is reached. Hulls added to the container later are not in the
 * record, so they are neither retired nor brought back.
 */
#include "scene/FightReferee.h"

#include "combat/PlayerInput.h"
#include "combat/Ship.h"
#include "combat/ShipMovement.h"
#include "engine/Scene.h"

namespace driftwing {

void FightReferee::OnStart() {
  if (!enemiesContainer) return;
  for (size_t k = 0; k < enemiesContainer->ChildCount(); ++k) {
    engine::SceneObject& hull = enemiesContainer->Child(k);
    starts.push_back({hull, hull.GetTransform().Position(), hull.GetTransform().Rotation()});
  }
}

void FightReferee::OnFrame(float dt) {
  // The count grows only in frames that find no hull flying: at 0.5 seconds a frame and a delay of
  // 2, the fourth such frame brings them back.
  if (RetireDeadEnemies()) {
    allDownTime = 0;
  } else if ((allDownTime += dt) >= comebackDelay) {
    allDownTime = 0;
    BringEnemiesBack();
  }
  if (player && player->ship && player->ship->IsDead()) player->Restart();
  cleanUpTime += dt;
  if (cleanUpTime < cleanUpPeriod) return;
  cleanUpTime = 0;
  FreeSpentProjectiles();
}

bool FightReferee::RetireDeadEnemies() {
  bool anyFlying = false;
  for (const Start& start : starts) {
    engine::SceneObject* hull = start.hull.Get();
    if (!hull || !hull->ActiveSelf()) continue;
    Ship* ship = hull->GetComponent<Ship>();
    if (ship && ship->IsDead()) {
      hull->SetActive(false);
    } else {
      anyFlying = true;
    }
  }
  return anyFlying;
}

void FightReferee::BringEnemiesBack() {
  for (const Start& start : starts) {
    engine::SceneObject* hull = start.hull.Get();
    if (!hull) continue;
    // Restart comes before the hull is switched on, since one still reporting dead would be
    // retired again on the next frame.
    if (Ship* ship = hull->GetComponent<Ship>()) ship->Restart();
    if (auto* movement = hull->GetComponent<ShipMovement>())
      movement->movementCurrent = glm::vec2(0.0f);
    hull->GetTransform().SetPosition(start.position);
    hull->GetTransform().SetRotation(start.rotation);
    hull->SetActive(true);
  }
}

void FightReferee::FreeSpentProjectiles() {
  if (!bulletsContainer) return;
  for (size_t k = 0; k < bulletsContainer->ChildCount(); ++k) {
    engine::SceneObject& child = bulletsContainer->Child(k);
    if (!child.ActiveSelf()) child.Destroy();
  }
}

}  // namespace driftwing
