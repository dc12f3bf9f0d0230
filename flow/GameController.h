#pragma once
// The session controller, reached through its static `i`: it decides which
// screen is shown, builds and rebuilds levels, checks every frame for the
// end of the level being played and moves the player through the hundred
// levels. Buttons of the scene call its public operations.
//
// Screens: every screen operation switches the scene's groups by one row of
// a table (GameController.cpp), on, off or left alone, in the groups' order
// (main menu, player, enemies, upgrade menu, results, final screen, ship
// selection, tutorial); the ship selection switches its own group on before
// the others go off. Groups the scene does not hold are skipped.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "flow/PausedText.h"
#include "flow/SessionNames.h"
#include "levels/IEnemy.h"
#include "levels/LevelsData.h"

namespace engine {
class TextLabel;
}

namespace driftwing {

class Adv;
class EnemiesFactory;
class PlayerInput;
class RandomTip;
class ShipUpgrades;

class GameController : public engine::Behaviour {
 public:
  // The one controller; empty until one is created, and again once it is freed.
  // One a thread: a scene runs on one, and two games may run side by side.
  static thread_local engine::Ref<GameController> i;

  // The enemies of the level being played, in the order of the level's list.
  std::vector<EnemyRef> Enemies;

  // The scene's groups and labels, set in the scene.
  engine::Ref<engine::SceneObject> MainMenuContainer;
  engine::Ref<engine::SceneObject> Player;
  // Parent of bullets, explosions and respawn effects; never switched on or off.
  engine::Ref<engine::SceneObject> BulletContainer;
  engine::Ref<engine::SceneObject> EnemiesContainer;
  engine::Ref<engine::SceneObject> UpgradeMenuContainer;
  // Carries the results screen's behaviour.
  engine::Ref<engine::SceneObject> WinLoseMenuContainer;
  engine::Ref<engine::SceneObject> LostAllLIvesOrWonTheGameContainer;
  engine::Ref<engine::SceneObject> SelectShipMenuContainer;
  engine::Ref<engine::SceneObject> TutorialContainer;
  // The tutorial's pages in their order, and the button that turns them
  // (with a text label on it or below).
  std::array<engine::Ref<engine::SceneObject>, kTutorialPageCount> TutorialPages;
  engine::Ref<engine::SceneObject> TutorialNextButton;
  engine::Ref<engine::TextLabel> LostAllLIvesOrWonTheGameContainerText;
  // The buttons: each carries an UpgradeButton and a text label on itself or below.
  engine::Ref<engine::SceneObject> Upgrade1Text, Upgrade2Text;
  engine::Ref<engine::SceneObject> Ship1Text, Ship2Text, Ship3Text, Ship4Text;
  engine::Ref<driftwing::RandomTip> RandomTip;
  // The main menu's captions; SoundButtonText is the sound switch's to write.
  engine::Ref<engine::TextLabel> StartButtonText, TutorialButtonText, LanguageButtonText,
      SoundButtonText, ExitButtonText;
  engine::Ref<Adv> adv;
  // True exactly while gameplay is shown; the per-frame check waits otherwise.
  bool isGameStarted = false;

  // A debug start (the command line's --start-level): 1 to 100 opens, after
  // the first menu, a new game at that level; 0 shows the menu only.
  int debugStartLevel = 0;
  // A debug start in English: the language switched once more before the
  // first frame.
  bool debugEnglish = false;
  // A debug run (the command line's --immortal): every ship and base of
  // each level built, and the player's, never dies.
  bool debugImmortal = false;
  // The word over the paused game in the language shown (flow/PausedText.h);
  // Russian, the first language shown, until the first switch.
  const char* pausedText = PausedText(false);

  // The colour of "RRGGBBAA" (eight hexadecimal digits, each channel its byte
  // / 255); throws std::invalid_argument for a shorter or non-hexadecimal text.
  static engine::Color HexRGBAToColor(std::string_view hex) { return engine::HexRGBAToColor(hex); }

  ~GameController() override;
  // The first controller becomes `i` and survives scene loads; a second one
  // removes its own component. Both take the factory on their own object
  // and the scene's first PlayerInput with its upgrades; the first checks
  // its required links (engine/RequiredLink.h) and connects the Adv's hooks.
  void OnCreate() override;
  // The main menu, then the language switch (so the first menu is in
  // Russian), then the debug start if one is asked for.
  void OnStart() override;
  // The end of the level: the player's death, a win, and the respawn tick.
  void OnFrame(float dt) override;
  // The session: the screen, the tutorial page, the level cursor, the
  // counters and the level's enemies as built.
  void HashState(engine::StateHasher& hasher) const override;

  // The operations below that reach the player, its upgrades, the factory
  // or the containers do nothing while the controller is switched off (a
  // scene wired wrong, reported on creation).

  // Builds the level at the cursor: the old enemies destroyed, the new ones
  // created and placed, the player put back, the projectiles switched off.
  void Restart();
  // After a won level: the cursor on, a life every tenth level, the next
  // menu, and the next level built (none after the hundredth).
  void LevelUp();
  // The main menu's start: every upgrade back to 0, the ship selection.
  void StartNewGame();
  // A ship button: the starter ship `id` (a StarterShip value), gameplay, 5
  // lives, the first level built.
  void SelectShip(int id);
  void ShowGamePlay();
  void ShowMainMenu();

  void ShowSelectShipMenu();
  void ShowUpgradeMenu();
  // An upgrade button: the offer `id` applied, then the results as won.
  void Upgrade(int id);
  void ShowWinLoseMenu(bool isWon);
  void ShowLostAllLIvesOrWonTheGame(bool isWon);
  void ShowTutorial();
  // The tutorial's next page; after the last, the main menu.
  void NextTutorial();
  // Toggles the language and rewrites the main menu's captions, the tip and
  // the sound caption (no click).
  void ChangeLanguage();

  // The player's input component, found on creation.
  PlayerInput* GetPlayer() const { return player.Get(); }
  // The kind of each element of Enemies, as the last Restart built them.
  const std::vector<LevelsData::EnemyType>& EnemyKinds() const { return enemyKinds; }
  // Counted over the run, for reports: levels won, and deaths of the player.
  int LevelsWon() const { return levelsWon; }
  int Deaths() const { return deaths; }

  // The names of the screen groups shown now, as the fields above name
  // them, in their order, and kGamePlayScreen while gameplay is shown.
  std::vector<const char*> ShownScreens() const;
  // The same, each name to `visit`, asking nothing of the heap (watchers
  // that look every frame).
  template <class Visit>
  void VisitShownScreens(Visit&& visit) const {
    for (const Group& g : Groups())
      if (const engine::SceneObject* group = (this->*g.field).Get(); group && group->ActiveSelf())
        visit(g.name);
    if (isGameStarted) visit(kGamePlayScreen);
  }
  static constexpr const char* kGamePlayScreen = "GamePlay";

  // An enemy kind of this value or more is a base.
  static constexpr int minBossValue = LevelsData::minBossValue;
  // The groups every screen switch goes through, in its order, by field.
  struct Group {
    const char* name;
    engine::Ref<engine::SceneObject> GameController::*field;
  };
  static constexpr int kGroupCount = 8;
  static std::span<const Group, kGroupCount> Groups();
  // The screens, by their operations; rows of the screen table.
  enum class Screen {
    MainMenu,
    GamePlay,
    SelectShipMenu,
    UpgradeMenu,
    WinLoseMenu,
    LostAllLIvesOrWonTheGame,
    Tutorial
  };

 private:
  void SwitchScreen(Screen screen);
  bool LevelWon() const;
  void Died();
  void Won();
  void StartAtLevel(int level);
  // Destroys what the fight left flying: projectiles, trails, sparks, blasts.
  void ClearFight();

  engine::Ref<PlayerInput> player;
  engine::Ref<ShipUpgrades> upgrades;  // the player's, found with it
  engine::Ref<EnemiesFactory> enemiesFactory;
  int TutorialStep = -1;
  std::vector<LevelsData::EnemyType> enemyKinds;
  int levelsWon = 0;
  int deaths = 0;
};

}  // namespace driftwing
