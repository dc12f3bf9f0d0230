// Whole-game scenarios on the real main scene, headless: the buttons a
// player presses, the deaths and wins the fight brings (a ship made to
// explode), and what the screens, the session data, the sounds and the log
// then show.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/Ship.h"
#include "controls/PlayerInput.h"
#include "drive/SessionCoverage.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "engine/UiEventSystem.h"
#include "flow/Adv.h"
#include "flow/GameController.h"
#include "flow/PausedText.h"
#include "flow/RewardOffers.h"
#include "flow/SimulatedAds.h"
#include "flow/StaticData.h"
#include "flow/UpgradeButton.h"
#include "flow/WinLoseMenuContainer.h"
#include "levels/Base.h"
#include "levels/LevelsData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "scene/MainScene.h"
#include "upgrades/Loadout.h"
#include "upgrades/ShipUpgrades.h"

namespace driftwing {
namespace {

using Screens = std::vector<std::string>;
// Screen names as Controller().ShownScreens() gives them. Tests compare whole vectors, so the
// order counts as much as the names: a fight is these three objects in this order.
const Screens kGamePlay{"Player", "EnemiesContainer", "GamePlay"};
const Screens kResults{"WinLoseMenuContainer"};
const Screens kFinal{"LostAllLIvesOrWonTheGameContainer"};
const Screens kMainMenu{"MainMenuContainer"};

// Each test gets its own scene, drives it through Press, Release and Frames, and reads the result
// through the accessors. Those go through GameController::i and StaticData::i without a null
// check, so Build has to come first in every test.
class SessionTest : public ::testing::Test {
 protected:
  // The main scene after its first frame; `startLevel` as --start-level.
  void Build(int startLevel = 0, const Loadout& loadout = {}) {
    // The same screen is used later by Press to turn a button's rectangle into pixels.
    engine::Screen screen;
    screen.width = 720;
    screen.height = 1280;
    scene.SetScreen(screen);
    scene.SetInputSource(&input);
    gate = &BuildMainScene(scene, loadout, startLevel);
    Frames(1);
  }
  // The scene keeps its platform between runs, which is what lets a test ask scene.GetPlatform()
  // after a press. The link is cut here, before the members are destroyed.
  void TearDown() override { scene.SetPlatform(nullptr); }

  // Continues from wherever the scene stands. The gate goes along on every run, so a video can
  // hold the game in any test; input put into input.next beforehand is what the coming frame sees.
  void Frames(int n) { platform::headless::RunHeadless(scene, n, &platform, gate); }
  // A tap on the button, as a player's: it must be one a press reaches.
  void Press(const std::string& name) {
    // Only the buttons a press can reach are searched, so a button that is hidden or covered
    // counts as missing even though its object exists.
    for (const engine::Button* b : engine::UiEventSystem::PressableButtons(scene)) {
      if (b->Object().Name() != name) continue;
      input.next.pointerPressed = true;
      // The press is given as a pixel, the centre of the button, and not as a call on the button,
      // so it takes the way a real tap takes.
      input.next.pointerPosition = b->Rect().Resolve(scene.GetScreen()).Center();
      Frames(1);
      return;
    }
    // This failure does not stop the test. The expectations after it may fail as a consequence, so
    // the first message is the one to read.
    ADD_FAILURE() << "no press reaches " << name;
  }
  // A key let go this frame.
  void Release(engine::Key key) {
    input.next.keyUp[static_cast<int>(key)] = true;
    Frames(1);
  }
  // Two presses, hence two frames: the first opens the ship selection, the second picks the ship
  // and shows the fight. With sound on this accounts for two clicks and one start of the loop.
  void StartGame(const std::string& shipButton = "Ship1Text") {
    Press("StartButton");
    Press(shipButton);
  }

  GameController& Controller() { return *GameController::i; }
  StaticData& Data() { return *StaticData::i; }
  Screens Shown() {
    // The names come as C strings; copying them into std::string makes the comparison one of text
    // and not of pointers.
    Screens shown;
    for (const char* name : Controller().ShownScreens()) shown.emplace_back(name);
    return shown;
  }
  engine::TextLabel& Label(const std::string& object) {
    // The object must be findable at this moment. Elsewhere a null from the same Find is the proof
    // that something is not shown, such as a tutorial page or the line over the fight.
    engine::SceneObject* o = scene.Find(object);
    EXPECT_TRUE(o) << object;
    return *o->GetComponent<engine::TextLabel>();
  }
  std::string Text(const std::string& object) { return Label(object).Text(); }
  // The ship and its upgrades are looked up at each call and not kept, so a test reads those of
  // whichever player the controller holds now, also after a level was rebuilt.
  Ship& PlayerShip() { return *Controller().GetPlayer()->ship; }
  ShipUpgrades& PlayerUpgrades() {
    return *Controller().GetPlayer()->Object().GetComponent<ShipUpgrades>();
  }
  WinLoseMenuContainer& Results() {
    return *Controller().WinLoseMenuContainer->GetComponent<WinLoseMenuContainer>();
  }
  // Every enemy of the level destroyed, as the fight would.
  void KillEnemies() {
    // An enemy can be a base, which is brought down by damage, or can carry a ship, which is
    // exploded; the two checks are independent. The level does not end in here: a test runs a
    // frame afterwards and then looks at the screens.
    for (const EnemyRef& enemy : Controller().Enemies) {
      if (Base* base = enemy.As<Base>()) base->TakeDmg(1'000'000, true);
      if (Ship* ship = enemy->EnemyObject().GetComponent<Ship>()) ship->Explode();
    }
  }
  // Counts starts since the test began, not what sounds now, so the numbers add up: a loop started
  // for a second fight gives 2.
  int Played(const std::string& clip) {
    return static_cast<int>(platform.Recorder().StartedCount(clip));
  }

  // The input and the platform are declared before the scene because members are destroyed in
  // reverse order: both outlive the scene that points at them.
  engine::ManualInput input;
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  engine::FrameGate* gate = nullptr;  // the main scene's, which a video holds
};

TEST_F(SessionTest, TheLanguageButtonSwitchesEveryCaptionAndBackAndLeavesTheSoundAlone) {
  Build();
  EXPECT_EQ(Shown(), kMainMenu);
  EXPECT_STREQ(PausedTextNow(), "Пауза");
  EXPECT_STREQ(TurnUprightTextNow(), "Поверните телефон вертикально");
  Press("LanguageButton");
  EXPECT_EQ(Data().GetLanguage(), StaticData::ELanguage::English);
  // The first entry spells out std::pair to give the list its type; the entries in plain braces
  // take theirs from it.
  for (auto [object, text] : {std::pair{"StartButtonText", "Start"},
                              {"TutorialButtonText", "Tutorial"},
                              {"LanguageButtonText", "Language: EN"},
                              {"SoundButtonText", "Sounds: ON"},
                              {"ExitButtonText", "Exit"}})
    EXPECT_EQ(Text(object), text) << object;
  // The tip is drawn at random, so only its heading is checked. rfind with position 0 tries the
  // very start alone, which makes it a test for a prefix.
  EXPECT_EQ(Text("RandomTip").rfind("Random tip: \n ", 0), 0u);
  EXPECT_STREQ(PausedTextNow(), "Paused");
  EXPECT_STREQ(TurnUprightTextNow(), "Turn your phone upright");
  Press("LanguageButton");
  for (auto [object, text] : {std::pair{"StartButtonText", "Играть"},
                              {"TutorialButtonText", "Обучение"},
                              {"LanguageButtonText", "Language: RU"},
                              {"SoundButtonText", "Звуки: Вкл"},
                              {"ExitButtonText", "Выход"}})
    EXPECT_EQ(Text(object), text) << object;
  EXPECT_EQ(Text("RandomTip").rfind("Подсказка: \n ", 0), 0u);
  // With the sound still on, the zero clicks below come from the language button itself and not
  // from muting.
  EXPECT_TRUE(Data().IsSoundOn);
  EXPECT_EQ(Played("click"), 0) << "the language switch is silent";
}

TEST_F(SessionTest, StartAndAShipBeginTheFirstLevelWithFiveLives) {
  Build();
  Press("StartButton");
  EXPECT_EQ(Shown(), Screens{"SelectShipMenuContainer"});
  // The ships in the selection's order, each button standing for its own.
  const char* descriptions[] = {"Мощные щиты\nДля Начинающих и для Мастеров",
                                "Мини-Ракетная установка\nДля ускорения начальных уровней",
                                "Бомбер\nУникальная механика",
                                "Хвостовой стрелок\nДля ускорения начальных уровней"};
  const ShipUpgrades::StarterShip ships[] = {
      ShipUpgrades::StarterShip::SuperShield, ShipUpgrades::StarterShip::MiniRocket,
      ShipUpgrades::StarterShip::Bomber, ShipUpgrades::StarterShip::Gunner};
  for (int n = 0; n < 4; ++n) {
    const std::string button = "Ship" + std::to_string(n + 1) + "Text";
    EXPECT_EQ(Text(button + "Caption"), descriptions[n]);
    // The selection uses the same button component as the upgrade menu; here its id is the
    // StarterShip value. Reordering the buttons without their ids would give the player another
    // ship than the caption promises.
    EXPECT_EQ(scene.Find(button)->GetComponent<UpgradeButton>()->id, static_cast<int>(ships[n]));
  }
  Press("Ship2Text");
  EXPECT_EQ(Shown(), kGamePlay);
  EXPECT_EQ(Data().GetLives(), 5);
  // GetLevel counts from 0 while the texts count from 1: 0 here is the "Уровень 1 / 100" read
  // below.
  EXPECT_EQ(LevelsData::GetLevel(), 0);
  EXPECT_EQ(Controller().Enemies.size(), 1u);
  EXPECT_EQ(PlayerUpgrades().starterMiniRocket, ShipUpgrades::StarterMiniRocket::Basic1);
  EXPECT_EQ(Played("click"), 2) << "start and the ship";
  EXPECT_EQ(Played("game-loop"), 1);
  // The line over the fight is read one frame after the fight came up.
  Frames(1);
  EXPECT_EQ(Text("GameplayLine"), "Уровень 1 / 100     Жизни: 5");
}

TEST_F(SessionTest, DyingWithLivesLeftShowsTheLossAndRebuildsTheSameLevel) {
  Build();
  StartGame();
  // Half a second of fight, so that the enemy has fired and the later check for an empty bullet
  // container proves something.
  Frames(30);
  // A Ref turns false once its object is destroyed. That tells a rebuilt level from an untouched
  // one, since the number of enemies is 1 in both cases.
  const engine::Ref<engine::SceneObject> before = Controller().Enemies[0]->EnemyObject();
  ASSERT_GT(Controller().BulletContainer->ChildCount(), 0u);
  PlayerShip().Explode();
  Frames(1);
  EXPECT_EQ(Shown(), kResults);
  EXPECT_EQ(Data().GetLives(), 4);
  // One death leaves the advertising counter at 1; a won first level leaves it at 2, as the test
  // of that win shows.
  EXPECT_EQ(Data().AdvValue, 1);
  EXPECT_EQ(Controller().Deaths(), 1);
  EXPECT_EQ(Text("WinLose"), "Поражение");
  EXPECT_EQ(Label("WinLose").GetColor(), engine::HexRGBAToColor("EE5100FF"));
  EXPECT_EQ(Text("LevelLine"), "Уровень 1 / 100");
  // One star stands for each life left, so 5 lives less this death give four.
  EXPECT_EQ(Text("LivesLine"), "Ваши Жизни:\n * * * *");
  EXPECT_FALSE(before) << "the level was built anew";
  EXPECT_EQ(Controller().Enemies.size(), 1u);
  EXPECT_FALSE(PlayerShip().IsDead());
  EXPECT_EQ(Controller().BulletContainer->ChildCount(), 0u) << "the results clear the bullets";
  Press("ContinueButton");
  EXPECT_EQ(Shown(), kGamePlay);
  EXPECT_EQ(Played("game-loop"), 2);
}

TEST_F(SessionTest, DyingWithTheLastLifeEndsTheGameInRed) {
  Build();
  StartGame();
  // AddLives takes a difference and not a total: with the 5 lives of a new game this is 1 - 5 =
  // -4, which leaves exactly one life to lose.
  Data().AddLives(1 - Data().GetLives());
  PlayerShip().Explode();
  Frames(1);
  EXPECT_EQ(Shown(), kFinal);
  EXPECT_EQ(Data().GetLives(), 0);
  EXPECT_EQ(Text("FinalMessage"), "Поражение");
  EXPECT_EQ(Label("FinalMessage").GetColor(), (engine::Color{1, 0, 0, 1}));
  Press("BackToMenuButton");
  EXPECT_EQ(Shown(), kMainMenu);
}

TEST_F(SessionTest, WhileAMenuShowsNothingEndsALevel) {
  Build();
  StartGame();
  // The menu is opened by hand over a running fight, then both ways to end a level happen at once.
  // Neither may count: no life is lost, the level stays, and the menu stays up.
  Controller().ShowUpgradeMenu();
  PlayerShip().Explode();
  KillEnemies();
  // Several frames, so that an ending that came a little late would be noticed too.
  Frames(3);
  EXPECT_EQ(Shown(), Screens{"UpgradeMenuContainer"});
  EXPECT_EQ(Data().GetLives(), 5);
  EXPECT_EQ(LevelsData::GetLevel(), 0);
}

TEST_F(SessionTest, WinningLevelOneOffersTwoUpgradesThenShowsTheWin) {
  Build();
  StartGame();
  KillEnemies();
  Frames(1);
  EXPECT_EQ(Shown(), Screens{"UpgradeMenuContainer"});
  EXPECT_EQ(LevelsData::GetLevel(), 1);
  EXPECT_EQ(Controller().Enemies.size(), 2u) << "level 2 is built behind the menu";
  // The win has already been counted and the next level built while the menu waits for a choice.
  EXPECT_EQ(Data().AdvValue, 2);
  EXPECT_EQ(Controller().LevelsWon(), 1);
  // Which upgrade is offered varies, so the test reads the id before pressing and works out from
  // it what the press must change.
  const int offer = scene.Find("Upgrade1Text")->GetComponent<UpgradeButton>()->id;
  EXPECT_EQ(Text("Upgrade1TextCaption"), PlayerUpgrades().GetDescription(offer));
  const auto& fields = ShipUpgrades::LevelFields();
  // An id of zero or more is an index into LevelFields. A negative one must not be used as an
  // index, because the cast to size_t would turn it into a huge number.
  const int before = offer >= 0 ? fields[static_cast<size_t>(offer)].get(PlayerUpgrades()) : 0;
  Press("Upgrade1Text");
  // The offer of lives adds two: 5 + 2 = 7. Any other offer raises its one field by a single
  // level.
  if (offer == ShipUpgrades::kLivesOffer) {
    EXPECT_EQ(Data().GetLives(), 7);
  } else {
    EXPECT_EQ(fields[static_cast<size_t>(offer)].get(PlayerUpgrades()), before + 1);
  }
  EXPECT_EQ(Shown(), kResults);
  EXPECT_EQ(Text("WinLose"), "Победа");
  EXPECT_EQ(Label("WinLose").GetColor(), engine::HexRGBAToColor("31EE00FF"));
  EXPECT_EQ(Text("LevelLine"), "След. уровень 2 / 100");
}

// The coverage a soak reports: every screen shown at a frame it noted, in
// the groups' order whatever the order shown, and only the levels whose
// gameplay was shown (not the next one, built behind the upgrade menu).
TEST_F(SessionTest, TheCoverageNotesTheScreensShownAndTheLevelsPlayed) {
  SessionCoverage coverage;
  Build();
  coverage.Note();
  // Note records only what is shown at the moment of the call, so it follows each press; a screen
  // passed between two calls would be absent from the lists.
  for (const char* button : {"StartButton", "Ship1Text"}) {
    Press(button);
    coverage.Note();
  }
  KillEnemies();
  Frames(1);
  coverage.Note();
  Press("Upgrade1Text");
  coverage.Note();
  // By now GetLevel already points at level 2, yet only level 1 has had its fight shown. Level 2
  // joins the list after Continue brings up its gameplay.
  EXPECT_EQ(coverage.Levels(), std::vector<int>{1});
  Press("ContinueButton");
  coverage.Note();
  EXPECT_EQ(coverage.Levels(), (std::vector<int>{1, 2}));
  // The ship selection was shown before the results but is listed after them, which is how the
  // fixed order shows.
  EXPECT_EQ(coverage.Screens(),
            (Screens{"MainMenuContainer", "Player", "EnemiesContainer", "UpgradeMenuContainer",
                     "WinLoseMenuContainer", "SelectShipMenuContainer", "GamePlay"}));
}

TEST_F(SessionTest, WinningLevelTenAddsALifeAndShowsTheResults) {
  // The start level counts from 1, unlike GetLevel: level 10 is index 9, and winning it leads to
  // index 10, which is level 11. A start level also goes straight into the fight, past the menus.
  Build(10);
  EXPECT_EQ(Shown(), kGamePlay);
  KillEnemies();
  Frames(1);
  EXPECT_EQ(Shown(), kResults);
  // The 5 lives of a new game and the one this win adds.
  EXPECT_EQ(Data().GetLives(), 6);
  EXPECT_EQ(LevelsData::GetLevel(), 10);
  EXPECT_EQ(Controller().Enemies.size(), 5u) << "level 11";
}

// The last fight's shots, rocket trails and enemy blasts once went on over
// the menus that followed (the final screen, the upgrade offer, the results),
// and the line over the fight stayed up for the frame the fight ended in,
// under an interstitial for the whole video. The player's own burst stays:
// it is what shows the player where they died.
struct FightEnding {
  // Doubles as the last part of the test's name, so each row needs its own and may use only
  // letters, digits and underscores, as GoogleTest demands.
  const char* what;
  // Counted from 1, as Build takes it.
  int level;
  // False means the fight ends with the enemies destroyed.
  bool playerDies;
  int lives;  // before the end; 0: as the game gives them
  Screens shown;
};
// GoogleTest finds this through the argument's namespace and prints the name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const FightEnding& ending, std::ostream* out) { *out << ending.what; }

// WithParamInterface and not TestWithParam, because SessionTest already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class FightEndingTest : public SessionTest, public ::testing::WithParamInterface<FightEnding> {};

TEST_P(FightEndingTest, LeavesNothingOfTheFightOnTheMenuButThePlayersOwnBurst) {
  const FightEnding& ending = GetParam();
  Loadout strongest;  // so that the player lives through the hundredth's first second
  // ParseLoadout returns its error as text; an empty text means that the loadout was read.
  ASSERT_EQ(ParseLoadout(std::nullopt, {"all=max"}, strongest), "");
  Build(ending.level, ending.level == 100 ? strongest : Loadout{});
  Frames(60);
  ASSERT_GT(Controller().BulletContainer->ChildCount(), 0u) << "the enemies have fired";
  ASSERT_TRUE(scene.Find("GameplayLine"));
  if (ending.lives > 0) Data().AddLives(ending.lives - Data().GetLives());
  // Noted before the explosion, because after the next frame a ship that is alive again may stand
  // somewhere else.
  const glm::vec3 diedAt = PlayerShip().GetTransform().Position();
  ending.playerDies ? PlayerShip().Explode() : KillEnemies();
  Frames(1);
  EXPECT_EQ(Shown(), ending.shown);
  EXPECT_EQ(Controller().BulletContainer->ChildCount(), 0u);
  EXPECT_FALSE(scene.Find("GameplayLine")) << "the line shows only over a fight";
  std::vector<const engine::ParticleEffect*> left;
  // Effects that exist but are not playing do not count; only what can still be seen over the menu
  // matters.
  for (const engine::ParticleEffect* effect : scene.FindAll<engine::ParticleEffect>())
    if (effect->IsPlaying()) left.push_back(effect);
  // Stops the test on a wrong count, since left[0] is read below.
  ASSERT_EQ(left.size(), ending.playerDies ? 1u : 0u);
  if (ending.playerDies) {
    EXPECT_EQ(left[0]->GetTransform().Position(), diedAt);
  }
}

// One row for each way a fight can end: a death with lives left goes to the results, the last life
// to the final screen, level one to the upgrade offer, level two straight to the results and level
// hundred to the final screen.
INSTANTIATE_TEST_SUITE_P(
    Endings, FightEndingTest,
    ::testing::Values(FightEnding{"DeathWithLivesLeft", 1, true, 0, kResults},
                      FightEnding{"LastLifeLost", 1, true, 1, kFinal},
                      FightEnding{"LevelOneWon", 1, false, 0, Screens{"UpgradeMenuContainer"}},
                      FightEnding{"LevelTwoWon", 2, false, 0, kResults},
                      FightEnding{"LevelHundredWon", 100, false, 0, kFinal}),
    [](const ::testing::TestParamInfo<FightEnding>& row) { return std::string(row.param.what); });

TEST_F(SessionTest, WinningTheHundredthLevelWinsTheGameAndBuildsNothing) {
  Build(100);
  // Counts the container's children, which a newly built level would change. The destroyed enemies
  // are still among them a frame later, as the equality at the end requires.
  const size_t built = Controller().EnemiesContainer->ChildCount();
  KillEnemies();
  Frames(1);
  EXPECT_EQ(Shown(), kFinal);
  // The level goes back to the first instead of on to index 100, which would be a level 101.
  EXPECT_EQ(LevelsData::GetLevel(), 0);
  EXPECT_EQ(Text("FinalMessage"), "Вы Победили!");
  EXPECT_EQ(Label("FinalMessage").GetColor(), engine::HexRGBAToColor("31EE00FF"));
  EXPECT_EQ(Controller().EnemiesContainer->ChildCount(), built) << "no level was built";
}

TEST_F(SessionTest, TheInterstitialComesWithTheDeathThatTakesTheCounterPastFifty) {
  Build();
  StartGame();
  // A video plays only once its placement is ready; without this wait the second death would bring
  // none.
  Frames(SimulatedAds::kReadyFrames);
  ASSERT_TRUE(Controller().adv->IsVideoReady());
  // The cast to a reference throws if the scene's service is another type, so the test cannot go
  // on with the wrong one.
  const auto& ads = dynamic_cast<const SimulatedAds&>(*scene.Ads());
  // The counter has to pass 50, not reach it: the first death makes 49 into 50 and shows nothing,
  // the second makes 51, which brings the video and sets the counter back to 0.
  Data().AdvValue = 49;
  PlayerShip().Explode();
  Frames(2);
  EXPECT_EQ(Data().AdvValue, 50);
  EXPECT_FALSE(ads.IsShowing());
  Press("ContinueButton");
  PlayerShip().Explode();
  Frames(2);
  EXPECT_TRUE(ads.IsShowing());
  EXPECT_EQ(Data().AdvValue, 0);
  EXPECT_EQ(Shown(), kResults) << "the results go on beneath the video";
  // Five seconds of countdown at 60 frames each, and two frames to spare. The 3 lives left are 5
  // less the two deaths.
  Frames(5 * 60 + 2);
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_EQ(Data().GetLives(), 3) << "an interstitial adds no lives";
}

TEST_F(SessionTest, TheResultsOfferTheRewardTheDrawnNumberNamesAndAWatchedVideoGrantsIt) {
  Build();
  StartGame();
  Frames(SimulatedAds::kReadyFrames);
  // Down to 2 lives, because from 3 on no reward is offered.
  Data().AddLives(2 - Data().GetLives());
  // One mark for each offer and a last one for the draw that brings none.
  bool seen[std::size(kRewardOffers) + 1] = {};
  for (uint64_t seed = 1; seed < 500; ++seed) {
    // Seeding twice with the same number lets the test draw first and know what the menu will
    // draw. This holds as long as the menu's own draw is the first one after the seeding and uses
    // the same range.
    scene.Random().Seed(seed);
    const int r = scene.Random().Range(0, kRewardDrawEnd);
    scene.Random().Seed(seed);
    Controller().ShowWinLoseMenu(false);
    Frames(1);
    const RewardOffer* offer = RewardOfferFor(r);
    // The distance of the offer from the start of the table is its row; a null offer takes the
    // extra last mark.
    const size_t row =
        offer ? static_cast<size_t>(offer - kRewardOffers) : std::size(kRewardOffers);
    seen[row] = true;
    SCOPED_TRACE(r);
    EXPECT_EQ(Results().canShowAdvButton, offer != nullptr);
    EXPECT_EQ(Results().AdvButton->ActiveSelf(), offer != nullptr);
    EXPECT_EQ(Controller().adv->reward, offer ? offer->lives : kNoOfferReward);
    if (offer) {
      EXPECT_EQ(Text("AdvButtonText"), offer->russian);
    }
    // It is not enough that all rows were seen: the loop must also stop on the offer of 3 lives,
    // since that offer is the one pressed below. Should the seeds run out first, the checks after
    // the loop fail.
    if (offer && offer->lives == 3 &&
        std::all_of(std::begin(seen), std::end(seen), [](bool s) { return s; }))
      break;
  }
  EXPECT_TRUE(std::all_of(std::begin(seen), std::end(seen), [](bool s) { return s; }));
  // The offer of 3 lives stands; the video watched to its end grants it.
  ASSERT_EQ(Controller().adv->reward, 3);
  Press("AdvButton");
  Frames(1);
  EXPECT_FALSE(Results().AdvButton->ActiveSelf()) << "taken once";
  // Fifteen seconds of video and two frames to spare; then 2 + 3 = 5 lives.
  Frames(15 * 60 + 2);
  EXPECT_EQ(Data().GetLives(), 5);
  EXPECT_EQ(Text("LivesLine"), "Ваши Жизни:\n * * * * *");
  // With 3 lives or more nothing is offered, whatever the draw.
  Controller().ShowWinLoseMenu(false);
  Frames(1);
  EXPECT_FALSE(Results().AdvButton->ActiveSelf());
  EXPECT_EQ(Controller().adv->reward, 3) << "left as it was";
}

TEST_F(SessionTest, TheResultsLinesInBothLanguages) {
  Build(10);
  // The results are opened without a fight, so the texts depend only on the level, the untouched
  // ship and the lives.
  Controller().ShowWinLoseMenu(false);
  Frames(1);
  EXPECT_EQ(Text("LevelLine"), "Уровень 10 / 100");
  EXPECT_EQ(Text("EnemiesLine"),
            "Противники: \n [1] Bronze Base\n [3] Bronze Driver On Bronze Ship Plus");
  EXPECT_EQ(Text("ShipLine"),
            "Ваш корабль: \n Урон: Слабый ур.\n Выживаемость: Слабый ур.\nМаневренность: "
            "Слабый ур.");
  EXPECT_EQ(Text("LivesLine"), "Ваши Жизни:\n * * * * *");
  Controller().ChangeLanguage();
  // Shown as a win although none happened. The level has not moved, so the number stays 10 and
  // only the wording around it changes: the menu prints the current level in both cases.
  Controller().ShowWinLoseMenu(true);
  Frames(1);
  EXPECT_EQ(Text("WinLose"), "Won");
  EXPECT_EQ(Text("LevelLine"), "Next level 10 / 100");
  EXPECT_EQ(Text("EnemiesLine"),
            "Enemies: \n [1] Bronze Base\n [3] Bronze Driver On Bronze Ship Plus");
  EXPECT_EQ(Text("ShipLine"),
            "Your Ship: \n Damage: Low\n Survivability: Low\nManeuverability: Low");
  EXPECT_EQ(Text("LivesLine"), "Your LIVES:\n * * * * *");
}

// No level lists two ships and then a base: the lines are checked on the list.
TEST(ResultsLinesTest, OneLineAKindInTheOrderOfItsFirstOccurrence) {
  using E = LevelsData::EnemyType;
  // Neighbours of a kind are merged into one line, and the ships stay first because they came
  // first.
  const E twoShipsAndABase[] = {E::BronzeDriverOnBronzeShip, E::BronzeDriverOnBronzeShip,
                                E::BronzeBase};
  EXPECT_EQ(WinLoseMenuContainer::EnemyLines(twoShipsAndABase),
            "\n [2] Bronze Driver On Bronze Ship\n [1] Bronze Base");
  // The two gold bases are not neighbours and still share a line, placed where the first of them
  // stood.
  const E again[] = {E::GoldBase, E::SilverDriverOnSilverShip, E::GoldBase};
  EXPECT_EQ(WinLoseMenuContainer::EnemyLines(again),
            "\n [2] Gold Base\n [1] Silver Driver On Silver Ship");
  EXPECT_EQ(WinLoseMenuContainer::SplitCamelCase("ChampionDriverOnDiamondShipPlus"),
            "Champion Driver On Diamond Ship Plus");
  // A word starts at a capital and takes the small letters after it. "Damage" and "X" qualify; the
  // digits, the underscore, the space and the "ab" that follows no capital are dropped.
  EXPECT_EQ(WinLoseMenuContainer::SplitCamelCase("DamageX4_6 ab"), "Damage X");
  EXPECT_EQ(WinLoseMenuContainer::SplitCamelCase(""), "");
}

TEST_F(SessionTest, TheTutorialWalksItsFivePagesAndLeadsBackToTheMenu) {
  Build();
  // Round 0 leaves on page 3 through the main menu, so round 1 fails if the tutorial remembers its
  // page. Round 1 goes through to the end, where the fifth press on the same button leads to the
  // menu.
  for (int round = 0; round < 2; ++round) {  // it starts on its first page every time
    Press("TutorialButton");
    EXPECT_EQ(Shown(), Screens{"TutorialContainer"});
    for (int page = 1; page <= 5; ++page) {
      SCOPED_TRACE(page);
      // Exactly one of the five steps can be found at a time, the one of the current page.
      for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(scene.Find("Step" + std::to_string(k)) != nullptr, k == page) << k;
      EXPECT_EQ(Text("BtnNextText"), page == 5 ? "Назад в Меню" : "Далее");
      if (page == 1) {
        EXPECT_EQ(Text("PageTitle"), "Управление");
      }
      // Leaves the loop over the pages after the checks of page 3 and before its button is
      // pressed.
      if (round == 0 && page == 3) break;  // left halfway
      Press("BtnNext");
    }
    if (round == 0) Controller().ShowMainMenu();
  }
  EXPECT_EQ(Shown(), kMainMenu);
}

TEST_F(SessionTest, SoundOffSilencesTheClicksAndTheLoopUntilGameplayIsShownAgain) {
  Build();
  Press("SoundButton");
  EXPECT_FALSE(Data().IsSoundOn);
  EXPECT_EQ(Text("SoundButtonText"), "Звуки: Выкл");
  // Every bus is muted too, so nothing already sounding goes on being heard.
  for (engine::AudioBus bus :
       {engine::AudioBus::Effects, engine::AudioBus::Music, engine::AudioBus::Interface})
    EXPECT_EQ(scene.Audio().BusGain(bus), 0.0f);
  StartGame();
  EXPECT_EQ(Played("click"), 0);
  EXPECT_EQ(Played("game-loop"), 0);
  // The flag is set directly, without leaving the fight for the menu. That alone starts nothing:
  // the loop begins when gameplay is shown, here after a death and Continue.
  Data().IsSoundOn = true;
  Frames(2);
  EXPECT_EQ(Played("game-loop"), 0) << "not until gameplay is shown";
  PlayerShip().Explode();
  Frames(1);
  Press("ContinueButton");
  // Still the first start of the whole test, since the fight before ran silently.
  EXPECT_EQ(Played("game-loop"), 1);
}

TEST_F(SessionTest, ExitQuitsAfterTheClickAndTheBackKeyOnAndroidGoesToTheBackground) {
  Build();
  // On a screen not marked as Android the key acts like the exit button, click included.
  Release(engine::Key::Escape);
  EXPECT_TRUE(scene.GetPlatform().QuitRequested());
  EXPECT_EQ(Played("click"), 1);
  EXPECT_TRUE(scene.Log().Contains(engine::LogLevel::Info, "Application.Exit()"));

  // A second, separate scene. Its screen is marked as Android before the scene is built, and it
  // gets its own platform so that the quit request recorded above cannot mix with its results.
  engine::Scene android;
  platform::headless::HeadlessPlatform phone;
  engine::Screen screen;
  screen.isAndroid = true;
  android.SetScreen(screen);
  engine::ManualInput back;
  android.SetInputSource(&back);
  engine::FrameGate& androidGate = BuildMainScene(android);
  platform::headless::RunHeadless(android, 1, &phone, &androidGate);
  // Set between the two runs, so the key is let go in the second frame, when the scene already
  // stands.
  back.next.keyUp[static_cast<int>(engine::Key::Escape)] = true;
  platform::headless::RunHeadless(android, 1, &phone, &androidGate);
  EXPECT_EQ(phone.BackgroundRequests(), 1);
  EXPECT_FALSE(phone.QuitRequested());
  // The phone is declared after the scene and therefore destroyed before it, so the scene must let
  // go of it here.
  android.SetPlatform(nullptr);
}

TEST_F(SessionTest, TheExitButtonQuits) {
  Build();
  Press("ExitButton");
  EXPECT_TRUE(scene.GetPlatform().QuitRequested());
  EXPECT_EQ(Played("click"), 1);
}

// The command line's ship once went back to its first weapon level at
// every new level, undoing the upgrades the player chose for it.
TEST_F(SessionTest, TheLoadoutsShipKeepsItsRaisedWeaponLine) {
  Loadout loadout;
  ASSERT_EQ(ParseLoadout("MiniRocket", {}, loadout), "");
  Build(0, loadout);
  // The button has to match the ship of the loadout, or the weapon line raised below would belong
  // to a ship the player does not fly.
  StartGame("Ship2Text");  // the MiniRocket's button
  // Stands for upgrades chosen earlier. The win below builds level 2, the moment at which the line
  // must keep this value and not fall back to Basic1.
  PlayerUpgrades().starterMiniRocket = ShipUpgrades::StarterMiniRocket::TwoRockets2;
  KillEnemies();
  Frames(1);
  EXPECT_EQ(PlayerUpgrades().starterMiniRocket, ShipUpgrades::StarterMiniRocket::TwoRockets2);
}

}  // namespace
}  // namespace driftwing
