/*
 * Assembles the starting scene and connects its parts. BuildMainScene creates the objects in order
 * of dependence and gathers what the screens' builders return in a Screens value. Once the
 * controller exists, SetUpController copies labels and links into it, and WireButtons points the
 * buttons at the controller, the sound switch and the exit. The Screens value lasts only for the
 * build, so whatever is needed later must be copied out of it before BuildMainScene returns. The
 * ad service doubles as the frame gate handed back to the caller.
 */
#include "scene/MainScene.h"

#include <memory>
#include <utility>

#include "combat/FightNames.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"
#include "flow/Adv.h"
#include "flow/BulletsSweeper.h"
#include "flow/Exit.h"
#include "flow/GameController.h"
#include "flow/SessionNames.h"
#include "flow/SimulatedAds.h"
#include "flow/SoundController.h"
#include "flow/WinLoseMenuContainer.h"
#include "levels/LevelsData.h"
#include "scene/Background.h"
#include "scene/Menus.h"
#include "scene/PlayerShip.h"
#include "scene/ResultsScreens.h"
#include "scene/Session.h"
#include "scene/ShipMenus.h"
#include "scene/Sounds.h"
#include "scene/TutorialPages.h"
#include "scene/Walls.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing {
namespace {

// What the screens' builders return, for the controller's fields and the
// buttons' targets.
struct Screens {
  MainMenu menu;
  UpgradeMenu upgrades;
  ResultsScreen results;
  FinalScreen ending;
  ShipSelection ships;
  Tutorial tutorial;
};

// Needs a controller that AddGameController has already given its Player and adv: the player is
// dereferenced here to find its ShipUpgrades, and the Adv link is passed on to the results screen.
void SetUpController(GameController& c, const Screens& s) {
  c.LostAllLIvesOrWonTheGameContainerText = s.ending.message;
  c.Upgrade1Text = s.upgrades.offers[0];
  c.Upgrade2Text = s.upgrades.offers[1];
  c.Ship1Text = s.ships.ships[0];
  c.Ship2Text = s.ships.ships[1];
  c.Ship3Text = s.ships.ships[2];
  c.Ship4Text = s.ships.ships[3];
  c.RandomTip = s.menu.randomTip;
  for (size_t k = 0; k < kTutorialPageCount; ++k) c.TutorialPages[k] = s.tutorial.pages[k];
  c.TutorialNextButton = s.tutorial.next->Object();
  c.StartButtonText = s.menu.startButtonText;
  c.TutorialButtonText = s.menu.tutorialButtonText;
  c.LanguageButtonText = s.menu.languageButtonText;
  c.SoundButtonText = s.menu.soundButtonText;
  c.ExitButtonText = s.menu.exitButtonText;
  WinLoseMenuContainer& results = *s.results.results;
  results.PlayerUpgrades = c.Player->GetComponent<ShipUpgrades>();
  results.adv = c.adv;
}

// Runs after all the screens are built, since it dereferences their buttons. The sound and exit
// buttons bypass the controller and act on the session services. The ad button needs calls on two
// objects, hence an action instead of a single target.
void WireButtons(GameController& c, const Screens& s, const SessionServices& services) {
  s.menu.start->SetTarget(c, &GameController::StartNewGame);
  s.menu.tutorial->SetTarget(c, &GameController::ShowTutorial);
  s.menu.language->SetTarget(c, &GameController::ChangeLanguage);
  s.menu.sound->SetTarget(services.sound, &SoundController::SetOnOff);
  s.menu.exit->SetTarget(services.exit, &Exit::ExitGame);
  s.results.continueButton->SetTarget(c, &GameController::ShowGamePlay);
  s.ending.backToMenu->SetTarget(c, &GameController::ShowMainMenu);
  s.tutorial.next->SetTarget(c, &GameController::NextTutorial);
  // The offer: the video, and the button hidden so that it is taken once.
  s.results.advButton->SetAction([adv = engine::Ref<Adv>(c.adv), results = s.results.results] {
    // The action holds its own copies of both links, because it runs long after the Screens value
    // is gone. Each is tested separately, so the button is still hidden when there is no Adv to
    // play the video.
    if (adv) adv->ShowRewardedVideo();
    if (results) results->SetCanShowAdvButtonFalse();
  });
}

}  // namespace

engine::FrameGate& BuildMainScene(engine::Scene& scene, const Loadout& loadout, int startLevel,
                                  bool english) {
  LevelsData::DropLevel();  // a new scene is a new session: nothing is kept from an earlier one
  auto ads = std::make_unique<SimulatedAds>();
  // Taken before the move, which leaves `ads` null. The service itself stays at the same address,
  // so the reference remains good for as long as the scene keeps the service.
  engine::FrameGate& gate = *ads;
  scene.SetAdService(std::move(ads));
  scene.CreateObject("EventSystem").AddComponent<engine::UiEventSystem>();
  const SessionServices services = AddSessionServices(scene);
  BuildCameraAndBackground(scene);
  SetUpCollisionLayers(scene.Physics());
  engine::SceneObject& bullets = scene.CreateObject(kBulletsContainerName);  // never switched off
  bullets.AddComponent<BulletsSweeper>();

  // The screen groups, in the order the session switches them. The main
  // menu, the player and the enemies' container are built active, so that
  // what looks for them on creation finds them; the first screen switch,
  // before the first frame, hides all but the menu. The other groups wait,
  // switched off, for their first showing.
  Screens screens;
  engine::SceneObject& menu = scene.CreateObject(kMainMenuContainerName);
  screens.menu = BuildMainMenu(menu);
  engine::SceneObject& player = BuildPlayerShip(scene, nullptr);
  GiveLoadout(player, loadout);
  BuildWallsAndScreenshotTaker(scene, player);
  engine::SceneObject& enemies = scene.CreateObject(kEnemiesContainerName);
  engine::SceneObject& upgradeMenu = scene.CreateObject(kUpgradeMenuContainerName);
  screens.upgrades = BuildUpgradeMenu(upgradeMenu);
  engine::SceneObject& results = scene.CreateObject(kWinLoseMenuContainerName);
  screens.results = BuildResultsScreen(results);
  engine::SceneObject& ending = scene.CreateObject(kFinalScreenContainerName);
  screens.ending = BuildFinalScreen(ending);
  engine::SceneObject& ships = scene.CreateObject(kSelectShipMenuContainerName);
  screens.ships = BuildShipSelection(ships);
  engine::SceneObject& tutorial = scene.CreateObject(kTutorialContainerName);
  screens.tutorial = BuildTutorial(tutorial);
  for (engine::SceneObject* group : {&upgradeMenu, &results, &ending, &ships, &tutorial})
    group->SetActive(false);
  AddHudLine(scene);

  // Comes this late because it takes the player and both containers. The screen groups, debug
  // settings and labels follow below, still before the scene is loaded.
  GameController& controller = AddGameController(scene, player, enemies, bullets);
  controller.MainMenuContainer = menu;
  controller.UpgradeMenuContainer = upgradeMenu;
  controller.WinLoseMenuContainer = results;
  controller.LostAllLIvesOrWonTheGameContainer = ending;
  controller.SelectShipMenuContainer = ships;
  controller.TutorialContainer = tutorial;
  controller.debugStartLevel = startLevel;
  controller.debugEnglish = english;
  // Passed on directly, apart from GiveLoadout, which adds nothing to the ship when the loadout
  // counts as empty.
  controller.debugImmortal = loadout.immortal;
  SetUpController(controller, screens);
  WireButtons(controller, screens, services);
  // The same label the controller holds as SoundButtonText. The sound button calls the sound
  // controller directly, so that needs its own link to the caption.
  services.sound.SoundsButtonText = screens.menu.soundButtonText;
  return gate;
}

void HideExitButton(engine::Scene& scene) {
  // The lookup uses the name BuildMainMenu gives the button; when nothing is found, the scene
  // stays as it is.
  if (engine::SceneObject* exit = scene.Find(kExitButtonName)) exit->HideForFrontEnd();
}

}  // namespace driftwing
