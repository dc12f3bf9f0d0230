// The session controller's singleton, its colour conversion, and its screen
// table: which groups each screen operation switches on and off, which it
// leaves alone, and in what order within the call.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "combat/FightNames.h"
#include "combat/Ship.h"
#include "combat/ShipMovement.h"
#include "controls/PlayerInput.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "flow/GameController.h"
#include "tests/flow/WiredController.h"
#include "tests/support/LogWatch.h"

namespace driftwing {
namespace {

// A player's ship with its input, and the bullets' container.
PlayerInput& AddPlayer(engine::Scene& scene) {
  engine::SceneObject& ship = scene.CreateObject(kPlayerName);
  ship.AddComponent<engine::Rigidbody2D>(1.0f);
  ship.AddComponent<Ship>();
  ship.AddComponent<ShipMovement>();
  return ship.AddComponent<PlayerInput>();
}

GameController& AddController(engine::Scene& scene, PlayerInput& player) {
  return testing::AddWiredController(scene, player.Object(),
                                     scene.CreateObject(kBulletsContainerName));
}

TEST(GameControllerTest, TheFirstIsTheInstanceASecondRemovesItselfButTakesItsReferences) {
  {
    // The inner block destroys this scene before the check that the instance is empty again.
    engine::Scene scene;
    auto& player = AddPlayer(scene);
    auto& controller = AddController(scene, player);
    engine::SceneObject& first = controller.Object();
    engine::SceneObject& second = scene.CreateObject("GameController2");
    // Added bare, without any wiring, so the player it returns below can only have been found by
    // the component itself.
    auto& other = second.AddComponent<GameController>();
    scene.Load();
    EXPECT_EQ(GameController::i.Get(), &controller);
    EXPECT_TRUE(first.SurvivesLoads());
    EXPECT_EQ(other.GetPlayer(), &player) << "the second takes its references too";
    scene.RunFrame();
    // The removal takes effect during the frame, not in Load. From here on `other` refers to a
    // component that is gone, so the test asks its object instead.
    EXPECT_EQ(second.GetComponent<GameController>(), nullptr);
    EXPECT_FALSE(second.IsDestroyed()) << "its object stays";
    EXPECT_EQ(GameController::i.Get(), &controller);
    EXPECT_EQ(controller.GetPlayer(), &player);
  }
  EXPECT_FALSE(GameController::i) << "a scene torn down leaves no stale instance";
  // A second scene shows that the emptied place can be taken again, and that the new controller
  // starts with no enemies.
  engine::Scene next;
  auto& again = AddController(next, AddPlayer(next));
  next.Load();
  EXPECT_EQ(GameController::i.Get(), &again);
  EXPECT_TRUE(again.Enemies.empty());
}

TEST(GameControllerTest, ABareControllerNamesItsMissingLinksAndIgnoresItsOperations) {
  testsupport::AllowLoggedError("required link");
  engine::Scene scene;
  auto& controller = scene.CreateObject("GameController").AddComponent<GameController>();
  scene.Load();
  for (const char* link : {"PlayerInput", "ShipUpgrades", "EnemiesFactory", "EnemiesContainer",
                           "BulletContainer", "adv"})
    EXPECT_TRUE(scene.Log().Contains(
        engine::LogLevel::Error,
        std::string("GameController on \"GameController\": required link ") + link))
        << link;
  // Missing links make the controller disable itself. The calls below reach it directly all the
  // same, so each operation has to return before it touches a link; the test passes if none of
  // them crashes.
  EXPECT_FALSE(controller.IsEnabled());
  controller.StartNewGame();
  controller.SelectShip(0);
  controller.ShowUpgradeMenu();
  controller.Upgrade(0);
  controller.ShowWinLoseMenu(true);
  controller.Restart();
  scene.RunFrame();
}

TEST(GameControllerTest, TheColourOfEightHexadecimalDigits) {
  // Two digits per channel, in the order red, green, blue, alpha: 31 is 3 × 16 + 1 = 49 and EE is
  // 14 × 16 + 14 = 238, each divided by 255.
  const engine::Color green = GameController::HexRGBAToColor("31EE00FF");
  EXPECT_FLOAT_EQ(green.r, 49.0f / 255);
  EXPECT_FLOAT_EQ(green.g, 238.0f / 255);
  EXPECT_FLOAT_EQ(green.b, 0);
  EXPECT_FLOAT_EQ(green.a, 1);
  // Six digits, a colour without its alpha, are refused rather than filled up.
  EXPECT_THROW(GameController::HexRGBAToColor("31EE00"), std::invalid_argument);
}

// Writes down when its group goes on and off.
class Recorder : public engine::Behaviour {
 public:
  // Used without a null check, so it has to be set before the group first goes on or off; the test
  // does so while its scene is not yet loaded.
  std::vector<std::string>* log = nullptr;
  void OnEnable() override { log->push_back(Object().Name() + " on"); }
  void OnDisable() override { log->push_back(Object().Name() + " off"); }
};

// The screen table: per group in its order, '+' on, '-' off, '.' left alone;
// then isGameStarted ('+' true, '-' false, '.' left alone).
struct Row {
  const char* operation;
  std::function<void(GameController&)> call;
  // One character for each entry of GameController::Groups(), matched by position. A group added
  // or moved there needs the same change in every row.
  const char* groups;
  char started;
};

TEST(GameControllerScreensTest, EachOperationSwitchesItsGroupsInOrderAndLeavesTheRest) {
  std::vector<std::string> names;
  for (const GameController::Group& g : GameController::Groups()) names.emplace_back(g.name);
  // Pins names and order first, because the rows below mean nothing if the groups stand in another
  // order.
  EXPECT_EQ(names, (std::vector<std::string>{"MainMenuContainer", "Player", "EnemiesContainer",
                                             "UpgradeMenuContainer", "WinLoseMenuContainer",
                                             "LostAllLIvesOrWonTheGameContainer",
                                             "SelectShipMenuContainer", "TutorialContainer"}));
  const Row rows[] = {
      {"ShowMainMenu", [](GameController& c) { c.ShowMainMenu(); }, "+-------", '-'},
      {"ShowGamePlay", [](GameController& c) { c.ShowGamePlay(); }, "-++----.", '+'},
      {"ShowSelectShipMenu", [](GameController& c) { c.ShowSelectShipMenu(); }, "------+.", '-'},
      {"ShowUpgradeMenu", [](GameController& c) { c.ShowUpgradeMenu(); }, "---+-.-.", '-'},
      {"ShowWinLoseMenu", [](GameController& c) { c.ShowWinLoseMenu(true); }, "----+--.", '-'},
      {"ShowLostAllLIvesOrWonTheGame",
       [](GameController& c) { c.ShowLostAllLIvesOrWonTheGame(true); }, "-----+-.", '-'},
      {"ShowTutorial", [](GameController& c) { c.ShowTutorial(); }, "-......+", '.'},
  };
  for (const Row& row : rows) {
    for (bool othersOn : {false, true}) {  // the groups it leaves alone: off, then on
      SCOPED_TRACE(std::string(row.operation) + (othersOn ? ", the rest on" : ", the rest off"));
      engine::Scene scene;
      std::vector<std::string> log;
      auto& controller = AddController(scene, AddPlayer(scene));
      const auto groups = GameController::Groups();
      // Every group starts the other way from where the row puts it.
      std::vector<std::string> expected, offs;
      for (size_t k = 0; k < groups.size(); ++k) {
        const std::string name = groups[k].name;
        engine::SceneObject& group = scene.CreateObject(name);
        group.AddComponent<Recorder>().log = &log;
        // `field` is a pointer to a member, so this sets the controller's own link for the group
        // and the operation switches the recorded object.
        controller.*groups[k].field = group;
        const char s = row.groups[k];
        // A recorder writes only when its group really changes, so '+' starts off and '-' starts
        // on. For "-++----." the main menu starts on and the player off, and each switch then
        // leaves one line in the log.
        group.SetActive(s == '.' ? othersOn : s == '-');
        if (s == '+') expected.push_back(name + " on");
        if (s == '-') offs.push_back(name + " off");
      }
      // The ship selection shows its group before hiding the others; every
      // other operation goes through the groups in their order.
      if (std::string(row.operation) == "ShowSelectShipMenu") {
        // Here `expected` already holds the one group that goes on, and those going off follow in
        // their order.
        expected.insert(expected.end(), offs.begin(), offs.end());
      } else {
        // Built anew, because the first pass put all the "on" lines together, while these
        // operations mix on and off in the order of the groups.
        expected.clear();
        for (size_t k = 0; k < groups.size(); ++k) {
          const std::string name = groups[k].name;
          if (row.groups[k] == '+') expected.push_back(name + " on");
          if (row.groups[k] == '-') expected.push_back(name + " off");
        }
      }
      scene.Load();
      controller.isGameStarted = othersOn;
      // Loading switches on the groups that start active and their recorders write that down; only
      // what the operation does may remain.
      log.clear();
      row.call(controller);
      EXPECT_EQ(log, expected);
      for (size_t k = 0; k < groups.size(); ++k) {
        if (row.groups[k] != '.') continue;
        // The log shows that an untouched group did not change, and this that it still has its
        // starting state. Both starts are tried, so an operation that always forces one state
        // fails in one of the two runs.
        EXPECT_EQ((controller.*groups[k].field)->ActiveSelf(), othersOn) << groups[k].name;
      }
      // For '.' the flag must keep the value set before the call, which is true in one run and
      // false in the other.
      const bool started = row.started == '.' ? othersOn : row.started == '+';
      EXPECT_EQ(controller.isGameStarted, started);
    }
  }
}

}  // namespace
}  // namespace driftwing
