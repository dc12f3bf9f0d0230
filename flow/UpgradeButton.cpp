/*
 * Turns a press into a click sound and a controller call with the current id, skipping whichever
 * of the two singletons is absent.
 */
#include "flow/UpgradeButton.h"

#include "flow/GameController.h"
#include "flow/SoundController.h"

namespace driftwing {

void UpgradeButton::Click() {
  if (SoundController::i) SoundController::i->PlayClickSound();
  if (GameController::i) GameController::i->Upgrade(id);
}

void UpgradeButton::SelectShip() {
  if (SoundController::i) SoundController::i->PlayClickSound();
  if (GameController::i) GameController::i->SelectShip(id);
}

}  // namespace driftwing
