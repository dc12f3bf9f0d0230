#pragma once
// What a ship button or an upgrade button stands for; the menus set `id`
// every time they are shown. The button's press calls SelectShip (a ship
// button) or Click (an upgrade button): the click, then the controller.

#include "engine/Behaviour.h"

namespace driftwing {

class UpgradeButton : public engine::Behaviour {
 public:
  // A StarterShip value on a ship button; an offer id of the player's
  // upgrades on an upgrade button (-1: two lives).
  int id = 0;

  void Click();
  void SelectShip();
};

}  // namespace driftwing
