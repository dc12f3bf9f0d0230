#pragma once
// The results screen, shown between two levels of a game: whether the
// level was won, the level to be played next and its enemies, the lives
// left, the ratings of the player's ship, and, with fewer than 3 lives, a
// rewarded video that may add lives. While it shows, the lives line and the
// ad button are refreshed every frame.

#include <span>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "levels/LevelsData.h"

namespace driftwing {

class Adv;
class ShipUpgrades;

class WinLoseMenuContainer : public engine::Behaviour {
 public:
  // Set in the scene.
  engine::Ref<engine::TextLabel> WinLose;  // the headline
  engine::Ref<engine::TextLabel> Level;    // the level to be played next
  engine::Ref<engine::TextLabel> Enemies;  // its enemies; its object shown or hidden whole
  engine::Ref<engine::TextLabel> Life;
  engine::Ref<engine::TextLabel> Ship;  // the ship's ratings
  engine::Ref<ShipUpgrades> PlayerUpgrades;
  engine::Ref<engine::SceneObject> AdvButton;  // with a text label on it or below
  // Whether this showing offers the rewarded video.
  bool canShowAdvButton = false;
  engine::Ref<Adv> adv;

  // Checks that the scene set every link above.
  void OnCreate() override;
  // Fills every line; called right after the screen's group is switched on.
  void Show(bool isWon);
  // The ad button shown exactly while offered and ready, and the lives line.
  void OnFrame(float dt) override;
  void HashState(engine::StateHasher& hasher) const override;
  // "Your LIVES:" and an asterisk a life.
  void RefreshLives();
  // Hides the ad button from the next frame on (its press calls it).
  void SetCanShowAdvButtonFalse() { canShowAdvButton = false; }

  static engine::Color HexRGBAToColor(std::string_view hex) { return engine::HexRGBAToColor(hex); }
  // Every run of a capital A to Z and the small a to z after it, joined by
  // spaces; anything else dropped: "FortifiedBronzeBase" is "Fortified
  // Bronze Base".
  static std::string SplitCamelCase(std::string_view s);
  // The enemy list's lines: one a kind, in the order each kind first
  // occurs, each "\n [count] " and the kind's name in words.
  static std::string EnemyLines(std::span<const LevelsData::EnemyType> enemies);

 private:
  void ShowOffer();
  void ShowEnemies();
};

}  // namespace driftwing
