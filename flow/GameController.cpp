/*
 * Runs a game from the main menu to the final screen as a table-driven state machine: each
 * screen's row says which object groups go on or off and whether fighting is on. While
 * isGameStarted holds, the per-frame check looks for the player's death, then for a won level.
 * Either outcome updates the counters, opens a menu and, unless the last level was won, rebuilds
 * the level through Restart, so the next fight already stands behind the menu. Session data,
 * sounds and menu parts may be absent and are tested before use; the player, factory and
 * containers are required.
 */
#include "flow/GameController.h"

#include <array>
#include <string>

#include "combat/FightNames.h"
#include "combat/Ship.h"
#include "controls/PlayerInput.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "engine/TextLabel.h"
#include "flow/Adv.h"
#include "flow/AdvPacing.h"
#include "flow/BilingualText.h"
#include "flow/RandomTip.h"
#include "flow/SessionNames.h"
#include "flow/Singleton.h"
#include "flow/SoundController.h"
#include "flow/StaticData.h"
#include "flow/UpgradeButton.h"
#include "flow/WinLoseMenuContainer.h"
#include "levels/Base.h"
#include "levels/EnemiesFactory.h"
#include "levels/EnemyAI.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing {

// Being thread_local, the instance is separate on each thread, so scenes run on different threads
// do not see each other's controller.
thread_local engine::Ref<GameController> GameController::i;

namespace {

using Label = engine::Ref<engine::TextLabel> GameController::*;
using C = GameController;

// The screen groups in the order every switch goes through them.
constexpr std::array<GameController::Group, GameController::kGroupCount> kGroups{{
    {kMainMenuContainerName, &C::MainMenuContainer},
    {kPlayerName, &C::Player},
    {kEnemiesContainerName, &C::EnemiesContainer},
    {kUpgradeMenuContainerName, &C::UpgradeMenuContainer},
    {kWinLoseMenuContainerName, &C::WinLoseMenuContainer},
    {kFinalScreenContainerName, &C::LostAllLIvesOrWonTheGameContainer},
    {kSelectShipMenuContainerName, &C::SelectShipMenuContainer},
    {kTutorialContainerName, &C::TutorialContainer},
}};

// Keep leaves a group, or isGameStarted, as it was. The one-letter names below keep the screen
// table readable as a grid.
enum class Switch { Keep, On, Off };
constexpr Switch K = Switch::Keep, I = Switch::On, O = Switch::Off;

// The columns follow kGroups, so a group added or moved there must move in every row too. In the
// gameplay row, for instance, the main menu goes off, the player and the enemies go on, and the
// last column, the tutorial, is left alone.
struct ScreenRow {
  std::array<Switch, GameController::kGroupCount> groups;
  Switch gameStarted;    // On: gameplay is shown; Keep: as it was
  bool onFirst = false;  // the groups switched on before the others go off
};

// By GameController::Screen.
constexpr std::array<ScreenRow, 7> kScreens{{
    {{I, O, O, O, O, O, O, O}, O},        // ShowMainMenu
    {{O, I, I, O, O, O, O, K}, I},        // ShowGamePlay
    {{O, O, O, O, O, O, I, K}, O, true},  // ShowSelectShipMenu
    {{O, O, O, I, O, K, O, K}, O},        // ShowUpgradeMenu
    {{O, O, O, O, I, O, O, K}, O},        // ShowWinLoseMenu
    {{O, O, O, O, O, I, O, K}, O},        // ShowLostAllLIvesOrWonTheGame
    {{O, K, K, K, K, K, K, I}, K},        // ShowTutorial
}};

// The label is a pointer to a member, not to an object, which lets the table be a compile-time
// constant and be applied to whichever controller runs ChangeLanguage.
struct Caption {
  Label label;
  BilingualText text;
};

// The main menu's captions that the language switch writes; the language's
// names the language now active.
constexpr Caption kMenuCaptions[] = {
    {&GameController::StartButtonText, {"Start", "Играть"}},
    {&GameController::TutorialButtonText, {"Tutorial", "Обучение"}},
    {&GameController::LanguageButtonText, {"Language: EN", "Language: RU"}},
    {&GameController::ExitButtonText, {"Exit", "Выход"}},
};

// The final screen's message.
constexpr BilingualText kChampion{"You are THE CHAMPION!", "Вы Победили!"};
constexpr const char* kChampionColor = "31EE00FF";
constexpr BilingualText kDestroyed{"Destroyed", "Поражение"};
constexpr engine::Color kDestroyedColor{1, 0, 0, 1};

// The tutorial's next button: on the last page it leads back.
constexpr BilingualText kNextPage{"Next", "Далее"};
constexpr BilingualText kBackToMenu{"Back To Menu", "Назад в Меню"};

constexpr int kLivesEveryLevels = 10;  // a life for winning levels 10, 20, ..., 90

// A button's caption: the text label on it or below it, active or not.
engine::TextLabel* CaptionOf(const engine::SceneObject& button) {
  return button.GetComponentInChildren<engine::TextLabel>(true);
}

// Labels `button` with `text` and gives its UpgradeButton the id.
void SetUpButton(const engine::Ref<engine::SceneObject>& button, const std::string& text, int id) {
  if (!button) return;  // a menu's part: optional (see OnCreate)
  if (engine::TextLabel* caption = CaptionOf(*button)) caption->SetText(text);
  if (auto* upgradeButton = button->GetComponent<UpgradeButton>()) upgradeButton->id = id;
}

// Switches the groups that `row` marks `which` (Keep: all it marks), in
// the groups' order.
void Apply(GameController& controller, const ScreenRow& row, Switch which) {
  for (size_t k = 0; k < kGroups.size(); ++k) {
    const Switch s = row.groups[k];
    // Groups marked Keep are passed over in every mode. With `which` On, only the groups marked On
    // get through; with `which` Keep, both On and Off do, in one pass.
    if (s == Switch::Keep || (which != Switch::Keep && s != which)) continue;
    if (engine::SceneObject* group = (controller.*kGroups[k].field).Get())
      group->SetActive(s == Switch::On);
  }
}

}  // namespace

GameController::~GameController() {
  // Only the current instance clears the reference; destroying a second controller leaves the
  // first one in place.
  if (i.Get() == this) i.Reset();
}

// Required: the player with its upgrades, the factory, the enemies' and the
// bullets' containers and the Adv. The menus' parts (the screen groups, the
// captions, the buttons, the tip, the tutorial's pages) are optional: a scene
// of gameplay only (the fight scene) has none, so each is checked where used.
void GameController::OnCreate() {
  enemiesFactory = Object().GetComponent<EnemiesFactory>();
  player = GetScene().FindFirst<PlayerInput>();
  if (player) upgrades = player->Object().GetComponent<ShipUpgrades>();
  // A controller that does not become the instance stops here, before it can replace the callbacks
  // on adv.
  if (!BecomeTheInstance(i, *this)) return;
  engine::RequireLink(*this, player, "PlayerInput (the scene's first)");
  engine::RequireLink(*this, upgrades, "ShipUpgrades (on the player)");
  engine::RequireLink(*this, enemiesFactory, "EnemiesFactory (same object)");
  engine::RequireLink(*this, EnemiesContainer, "EnemiesContainer (set by the scene)");
  engine::RequireLink(*this, BulletContainer, "BulletContainer (set by the scene)");
  // Checked last and with a return, since the lines below write through adv.
  if (!engine::RequireLink(*this, adv, "adv (set by the scene)")) return;
  // Neither callback captures the controller: both look up the session data when called, so they
  // stay valid after this object is gone. Without session data the lives are dropped.
  adv->addLives = [](int lives) {
    if (StaticData::i) StaticData::i->AddLives(lives);
  };
  adv->isEnglish = [] { return StaticData::LanguageNow() == StaticData::ELanguage::English; };
}

void GameController::OnStart() {
  ShowMainMenu();
  // Besides switching the language, this call writes the menu captions for the first time. With
  // debugEnglish a second call switches once more.
  ChangeLanguage();
  if (debugEnglish) ChangeLanguage();
  if (debugStartLevel > 0) StartAtLevel(debugStartLevel);
}

// --- The per-frame check ---

void GameController::OnFrame(float dt) {
  if (!isGameStarted) return;
  // Death is checked before victory, so a player who dies in the same frame as the last enemy
  // loses the level. The return also skips the respawns, as Died has already replaced the enemies.
  if (player->ship && player->ship->IsDead()) return Died();
  if (LevelWon()) Won();
  // Over the array as it stands now: a win has already built the next level.
  for (const EnemyRef& enemy : Enemies)
    if (EnemyAI* pilot = enemy.As<EnemyAI>()) pilot->TryRespawn(dt);
}

// Won when every enemy is dead or when a base is, whichever comes first: a dead base with three
// living pilots around it ends the level. An empty array counts as all dead.
bool GameController::LevelWon() const {
  bool allDead = true, baseDead = false;
  for (const EnemyRef& enemy : Enemies) {
    const bool dead = !enemy || enemy->IsDead();  // a freed enemy is no threat
    allDead = allDead && dead;
    baseDead = baseDead || (dead && enemy.As<Base>());
  }
  return allDead || baseDead;
}

// The life is taken before the lives are read, so dying with 1 left reads 0 and leads to the final
// screen, while 2 leaves 1 and leads to the results. Without session data the lives never run out.
void GameController::Died() {
  if (SoundController::i) SoundController::i->StopStartGameSound();
  FightSoundPlayer::Play(FightSound::LevelLost);
  ++deaths;
  StaticData* data = StaticData::i.Get();
  if (data) CountDeathForAdv(data->AdvValue, adv.Get());
  Restart();
  if (data) data->RemoveOneLive();
  const bool livesLeft = !data || data->GetLives() != 0;
  livesLeft ? ShowWinLoseMenu(false) : ShowLostAllLIvesOrWonTheGame(false);
}

void GameController::Won() {
  if (SoundController::i) SoundController::i->StopStartGameSound();
  FightSoundPlayer::Play(FightSound::LevelWon);
  ++levelsWon;
  if (StaticData::i) CountWinForAdv(StaticData::i->AdvValue);
  LevelUp();
}

// --- Levels ---

void GameController::Restart() {
  if (!IsEnabled()) return;
  // Children are destroyed from the last to the first, so a removal cannot shift the index of one
  // still to come.
  if (!Enemies.empty())
    for (size_t k = EnemiesContainer->ChildCount(); k-- > 0;) EnemiesContainer->Child(k).Destroy();
  const auto& level = LevelsData::Levels[static_cast<size_t>(LevelsData::GetLevel())].enemies;
  // Whether the level has a base must be known before anything is built: it shapes the positions
  // and decides below which pilots respawn.
  bool hasBase = false;
  for (LevelsData::EnemyType kind : level) hasBase = hasBase || LevelsData::IsBase(kind);
  const std::vector<glm::vec2> positions =
      EnemiesFactory::GetPositions(static_cast<int>(level.size()), hasBase, GetScene().Random());
  // Both lists are filled in step, so built[n] is of kind kinds[n]. An enemy the factory does not
  // deliver is left out of both, which can make them shorter than the level's list.
  std::vector<EnemyRef> built;
  std::vector<LevelsData::EnemyType> kinds;
  for (size_t k = 0; k < level.size(); ++k) {
    engine::SceneObject* enemy = enemiesFactory->InstantiateEnemy(level[k], positions[k]);
    if (!enemy) continue;
    enemy->GetTransform().SetPosition({positions[k].x, positions[k].y, 0});
    for (AliveBehaviour* alive : enemy->GetComponents<AliveBehaviour>())
      alive->immortal = debugImmortal;
    if (Base* base = enemy->GetComponent<Base>()) {
      built.emplace_back(*base);
      kinds.push_back(level[k]);
    }
    if (EnemyAI* pilot = enemy->GetComponent<EnemyAI>()) {
      built.emplace_back(*pilot);
      kinds.push_back(level[k]);
      // Beside a base, pilots are set to respawn from their starting place, and destroying the
      // base is what ends the level. Without a base they are not, so that killing them all can end
      // it.
      if (hasBase) {
        pilot->SetRespawn(true);
        pilot->SetStartPosition(positions[k]);
      }
    }
  }
  Enemies = std::move(built);
  enemyKinds = std::move(kinds);
  player->Restart();
  if (player->ship) player->ship->immortal = debugImmortal;
  // Bolts left from the last fight are switched off so they cannot strike the new ships. Freeing
  // them is left to ClearFight or the periodic sweep.
  for (size_t k = 0; k < BulletContainer->ChildCount(); ++k)
    BulletContainer->Child(k).SetActive(false);
}

// The index counts from 0 and is read after the step up. Winning the first level gives 1, odd, so
// upgrades are offered; winning the second gives 2 and goes straight to the results; winning the
// tenth gives 10, which adds a life and shows the results.
void GameController::LevelUp() {
  LevelsData::LevelUp();
  const int index = LevelsData::GetLevel();
  if (index == 0) return ShowLostAllLIvesOrWonTheGame(true);  // the hundredth is won
  if (index % kLivesEveryLevels == 0 && StaticData::i) StaticData::i->AddLives(1);
  index % 2 == 1 ? ShowUpgradeMenu() : ShowWinLoseMenu(true);
  Restart();
}

// Only the upgrades are reset at this point; lives, level and enemies stay as they are until
// SelectShip starts the game.
void GameController::StartNewGame() {
  if (SoundController::i) SoundController::i->PlayClickSound();
  if (!IsEnabled()) return;
  upgrades->ResetUpgrades();
  ShowSelectShipMenu();
}

// The id must be a StarterShip value, as the cast does not check it; ShowSelectShipMenu puts such
// ids on the buttons. The level is dropped before Restart because Restart builds whatever level is
// current.
void GameController::SelectShip(int id) {
  if (!IsEnabled()) return;
  upgrades->SelectStarterShip(static_cast<ShipUpgrades::StarterShip>(id));
  ShowGamePlay();
  if (StaticData::i) StaticData::i->ResetLives();
  LevelsData::DropLevel();
  Restart();
}

// A new game as the menus would start it, at the level shown as `level`,
// with the ship as it is (the command line's loadout names one, if any).
void GameController::StartAtLevel(int level) {
  upgrades->ResetUpgrades();
  ShowGamePlay();
  if (StaticData::i) StaticData::i->ResetLives();
  LevelsData::DropLevel();
  // Level 1 takes no steps and level 3 takes two. The second bound stops a larger number at the
  // last level, since one more step would wrap round to the first.
  for (int k = 1; k < level && k < LevelsData::kLevelCount; ++k) LevelsData::LevelUp();
  Restart();
}

// --- Screens ---

void GameController::SwitchScreen(Screen screen) {
  // The enumerator is used directly as the row number, so Screen and kScreens must keep the same
  // order.
  const ScreenRow& row = kScreens[static_cast<size_t>(screen)];
  // Two passes put the new group up before the old ones go down; the other rows need one pass in
  // the groups' order.
  if (row.onFirst) {
    Apply(*this, row, Switch::On);
    Apply(*this, row, Switch::Off);
  } else {
    Apply(*this, row, Switch::Keep);
  }
  if (row.gameStarted != Switch::Keep) isGameStarted = row.gameStarted == Switch::On;
}

void GameController::ShowGamePlay() {
  // The sound started here is stopped by Died or Won.
  if (SoundController::i) SoundController::i->PlayStartGameSound();
  SwitchScreen(Screen::GamePlay);
}

void GameController::ShowMainMenu() { SwitchScreen(Screen::MainMenu); }

void GameController::ShowSelectShipMenu() {
  const std::vector<int32_t> ships = ShipUpgrades::GetShipsForChoise();
  const engine::Ref<engine::SceneObject>* buttons[] = {&Ship1Text, &Ship2Text, &Ship3Text,
                                                       &Ship4Text};
  // The loops below index this array by the count, so a mismatch between the two fails at compile
  // time.
  static_assert(std::size(buttons) == kShipButtonCount);
  std::vector<std::string> descriptions;
  for (size_t n = 0; n < kShipButtonCount; ++n)
    descriptions.push_back(
        ShipUpgrades::GetEnumDescription(ShipUpgrades::EnumType::StarterShip, ships[n]));
  for (size_t n = 0; n < kShipButtonCount; ++n) SetUpButton(*buttons[n], descriptions[n], ships[n]);
  SwitchScreen(Screen::SelectShipMenu);
}

void GameController::ShowUpgradeMenu() {
  if (!IsEnabled()) return;
  // At least two offers are needed, one for each button. Their ids travel through the buttons and
  // come back as the argument of Upgrade.
  const std::vector<int32_t> offers = upgrades->GetUpgradesForChoise();
  const std::string first = upgrades->GetDescription(offers[0]);
  const std::string second = upgrades->GetDescription(offers[1]);
  SetUpButton(Upgrade1Text, first, offers[0]);
  SetUpButton(Upgrade2Text, second, offers[1]);
  SwitchScreen(Screen::UpgradeMenu);
  ClearFight();
}

// The upgrade menu stood in for the results after a won level, so the results follow now, always
// as a win. The next level has been built already by LevelUp.
void GameController::Upgrade(int id) {
  if (!IsEnabled()) return;
  upgrades->Upgrade(id);
  ShowWinLoseMenu(true);
}

void GameController::ShowWinLoseMenu(bool isWon) {
  if (!IsEnabled()) return;
  SwitchScreen(Screen::WinLoseMenu);
  // The qualified name is needed because the member of the same name hides the class inside this
  // function.
  if (auto* results = WinLoseMenuContainer
                          ? WinLoseMenuContainer->GetComponent<driftwing::WinLoseMenuContainer>()
                          : nullptr)
    results->Show(isWon);
  isGameStarted = false;
  ClearFight();
}

void GameController::ClearFight() {
  if (!BulletContainer) return;
  // Unlike Restart, this destroys the bolts, again from the last so the indices hold.
  for (size_t k = BulletContainer->ChildCount(); k-- > 0;) BulletContainer->Child(k).Destroy();
}

void GameController::ShowLostAllLIvesOrWonTheGame(bool isWon) {
  SwitchScreen(Screen::LostAllLIvesOrWonTheGame);
  if (engine::TextLabel* message = LostAllLIvesOrWonTheGameContainerText.Get()) {
    // The language is read at this moment; a later switch does not rewrite the message.
    message->SetText((isWon ? kChampion : kDestroyed).Now());
    message->SetColor(isWon ? HexRGBAToColor(kChampionColor) : kDestroyedColor);
  }
  isGameStarted = false;
  ClearFight();
}

void GameController::ShowTutorial() {
  SwitchScreen(Screen::Tutorial);
  // One before the first page, because NextTutorial steps forward before it shows anything.
  TutorialStep = -1;
  NextTutorial();
}

void GameController::NextTutorial() {
  // Stepping past the last page leaves through the main menu, whose row also switches the tutorial
  // off. The step then stays at the page count until ShowTutorial resets it.
  if (++TutorialStep == static_cast<int>(kTutorialPageCount)) return ShowMainMenu();
  for (const engine::Ref<engine::SceneObject>& page : TutorialPages)
    if (page) page->SetActive(false);
  if (engine::SceneObject* page = TutorialPages[static_cast<size_t>(TutorialStep)].Get())
    page->SetActive(true);
  // Pages count from 0, so the last one is the count less 1.
  const bool last = TutorialStep == static_cast<int>(kTutorialPageCount) - 1;
  if (engine::TextLabel* caption = TutorialNextButton ? CaptionOf(*TutorialNextButton) : nullptr)
    caption->SetText((last ? kBackToMenu : kNextPage).Now());
}

// --- Language ---

void GameController::ChangeLanguage() {
  // The session data changes first, since every text set below asks it for the language.
  if (StaticData::i) StaticData::i->ChangeLanguage();
  if (RandomTip) {
    // Switching off and on makes the tip go through its activation again; it ends up active even
    // if it was not before.
    RandomTip->Object().SetActive(false);
    RandomTip->Object().SetActive(true);
  }
  if (SoundController::i) {
    // Called as a pair, so that a toggle ends where it began.
    SoundController::i->SetOnOff();
    SoundController::i->SetOnOff();
  }
  for (const Caption& caption : kMenuCaptions)
    if (engine::TextLabel* label = (this->*caption.label).Get()) label->SetText(caption.text.Now());
  pausedText = PausedText(StaticData::LanguageNow() == StaticData::ELanguage::English);
}

std::span<const GameController::Group, GameController::kGroupCount> GameController::Groups() {
  // The span points at a constant with static lifetime, so callers may keep it.
  return kGroups;
}

std::vector<const char*> GameController::ShownScreens() const {
  std::vector<const char*> shown;
  VisitShownScreens([&](const char* name) { shown.push_back(name); });
  return shown;
}

void GameController::HashState(engine::StateHasher& hasher) const {
  hasher.Add(isGameStarted);
  hasher.Add(TutorialStep);
  // The level is held outside this object, in LevelsData, but decides what Restart builds, so it
  // belongs to the state.
  hasher.Add(LevelsData::GetLevel());
  hasher.Add(levelsWon);
  hasher.Add(deaths);
  // The length goes in ahead of the items, so lists of different lengths cannot run together, and
  // as 64 bits, so the width of size_t does not matter.
  hasher.Add(static_cast<uint64_t>(enemyKinds.size()));
  for (const LevelsData::EnemyType kind : enemyKinds) hasher.Add(static_cast<int32_t>(kind));
  // The enemies themselves are scene objects; here only which are still there.
  hasher.Add(static_cast<uint64_t>(Enemies.size()));
  for (const EnemyRef& enemy : Enemies) hasher.Add(static_cast<bool>(enemy));
}

}  // namespace driftwing
