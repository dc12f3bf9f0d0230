// Scripted runs: the parser's commands and its complaints, the snapshots the
// player gives, and a script driving the real main scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "drive/SceneDump.h"
#include "drive/Script.h"
#include "drive/ScriptPlayer.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "engine/TextLabel.h"
#include "engine/UiEventSystem.h"
#include "engine/WorldText.h"
#include "flow/SimulatedAds.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "scene/MainScene.h"

namespace {

using driftwing::Script;
using driftwing::ScriptCommand;
using Kind = ScriptCommand::Kind;

// The text mixes what editors leave behind: a UTF-8 byte order mark, CRLF and LF breaks, leading
// spaces, a tab between words, a trailing comment and a last line with no break.
TEST(ScriptTest, ReadsEveryCommandAroundCommentsBlankLinesAndWindowsLineEnds) {
  const Script script = Script::Parse(
      "\xEF\xBB\xBF# a comment line\r\n"
      "frames 12\r\n"
      "\n"
      "  press\tStartButton   # tap start\n"
      "hold left\n"
      "hold none\n"
      "touch 10 20.5\n"
      "release\n"
      "key k\n"
      "key escape\n"
      "dump");
  ASSERT_TRUE(script.Ok()) << script.error;
  const std::vector<ScriptCommand>& c = script.commands;
  // Eleven lines give nine commands, since the comment line and the blank one add none.
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c[0].kind, Kind::Frames);
  EXPECT_EQ(c[0].frames, 12);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, Kind::Press);
  EXPECT_EQ(c[1].button, "StartButton");
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[2].steer, ScriptCommand::Steer::Left);
  EXPECT_EQ(c[3].steer, ScriptCommand::Steer::None);
  EXPECT_EQ(c[4].touch, glm::vec2(10.0f, 20.5f));
  EXPECT_EQ(c[5].kind, Kind::Release);
  EXPECT_EQ(c[6].key, engine::Key::K);
  EXPECT_EQ(c[7].key, engine::Key::Escape);
  EXPECT_EQ(c[8].kind, Kind::Dump);
  EXPECT_TRUE(Script::Parse("").Ok());
  // One thousand million is the largest frame count accepted; the malformed cases further down
  // refuse one more.
  EXPECT_TRUE(Script::Parse("frames 1000000000\n# end").Ok());
}

// Settings go to script.settings and everything that acts during the run to script.commands, so
// the two are checked apart.
TEST(ScriptTest, ReadsARecordingsSettingsAndExactSnapshots) {
  const Script script = Script::Parse(
      "size 720x1280\n"
      "seed 18446744073709551615\n"
      "ship Gunner\n"
      "upgrade all=max\n"
      "upgrade shield=3\n"
      "start-level 12\n"
      "lang en\n"
      "exit-button hidden\n"
      "hold left+middle\n"
      "touches 2 -0.5 3.25\n"
      "pointer 0.30000001192092896 7\n"
      "key-down up\n"
      "key-up enter\n"
      "size 1280x720\n"
      "expect-hash 00FFaa0123456789\n");
  ASSERT_TRUE(script.Ok()) << script.error;
  const driftwing::ScriptSettings& s = script.settings;
  EXPECT_EQ(s.size, glm::ivec2(720, 1280));
  // The largest 64-bit unsigned value, so the seed must be read without passing through a signed
  // or floating type.
  EXPECT_EQ(s.seed, 18446744073709551615ull);
  EXPECT_EQ(s.ship, "Gunner");
  EXPECT_EQ(s.upgrades, (std::vector<std::string>{"all=max", "shield=3"}));
  EXPECT_EQ(s.startLevel, 12);
  EXPECT_EQ(s.lang, "en");
  EXPECT_TRUE(s.exitButtonHidden);
  const std::vector<ScriptCommand>& c = script.commands;
  // The eight are size, hold, touches, pointer, key-down, key-up, the second size and expect-hash.
  ASSERT_EQ(c.size(), 8u);  // the leading size is a command too
  // Held buttons are a bit mask by button index: left is bit 0 and middle bit 2, so 1 + 4 = 5.
  EXPECT_EQ(c[1].held, 5);
  EXPECT_EQ(c[2].touches, 2);
  // "touches" takes a negative position, whereas the handwritten "touch" refuses a minus sign.
  EXPECT_EQ(c[2].touch, glm::vec2(-0.5f, 3.25f));
  // The long decimal in the text is the exact value of the float nearest to 0.3, so it must read
  // back as 0.3f.
  EXPECT_EQ(c[3].touch, glm::vec2(0.3f, 7.0f));
  EXPECT_EQ(c[4].kind, Kind::KeyDown);
  EXPECT_EQ(c[4].key, engine::Key::Up);
  EXPECT_EQ(c[5].kind, Kind::KeyUp);
  EXPECT_EQ(c[5].key, engine::Key::Enter);
  // A size command carries its width and height in the touch field; the later size does not change
  // settings.size, which keeps the first one.
  EXPECT_EQ(c[6].touch, glm::vec2(1280.0f, 720.0f));
  // Hexadecimal digits are read in either case, so "00FFaa" and "00ffaa" mean the same.
  EXPECT_EQ(c[7].hash, 0x00ffaa0123456789ull);
}

// A recording starts with `replay` and ends with `end`; without its end it
// is refused as cut short, however it was cut, while a script written by
// hand needs neither.
TEST(ScriptTest, AReplayMustEndWithItsEndLine) {
  // Seven lines, which the line numbers in the cases below count on: replay 1, seed 2, immortal 3,
  // size 4, frames 5, expect-hash 6, end 7.
  const std::string whole =
      "replay  # recorded\nseed 3\nimmortal\nsize 540x960\nframes 29\nexpect-hash "
      "00ffaa0123456789\nend\n";
  const Script script = Script::Parse(whole);
  ASSERT_TRUE(script.Ok()) << script.error;
  EXPECT_TRUE(script.settings.replay);
  EXPECT_TRUE(script.settings.immortal);
  // Size, frames and expect-hash; the settings and the closing "end" are not commands.
  EXPECT_EQ(script.commands.size(), 3u);
  EXPECT_TRUE(Script::Parse(whole + "# a comment after the end\n\n").Ok());
  EXPECT_TRUE(Script::Parse(whole.substr(0, whole.size() - 1)).Ok());  // no last line break
  // By hand: no replay, no end needed.
  EXPECT_TRUE(Script::Parse("frames 3\n").Ok());
  // A handwritten script may still close with "end", and is then held to having nothing after it.
  EXPECT_TRUE(Script::Parse("frames 3\nend\n").Ok());
  EXPECT_FALSE(Script::Parse("seed 3\n").settings.immortal);

  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {whole.substr(0, whole.rfind("end\n")), "the replay is cut short after line 6"},
      {whole.substr(0, whole.find("frames 29") + 8), "the replay is cut short after line 4"},
      {whole.substr(0, whole.find("expect-hash") + 9), "the replay is cut short after line 5"},
      {whole.substr(0, whole.size() - 3), "the replay is cut short after line 6"},
      {"replay\n", "the replay is cut short after line 1"},
      {whole + "frames 1\n", "line 8: 'frames' follows the end on line 7"},
      {"frames 1\nend\nend\n", "line 3: 'end' follows the end on line 2"},
      {"end now\n", "line 1: expected 'end'"},
      {"seed 3\nreplay\nend\n", "line 2: 'replay' marks a recorded run: it comes first"},
      {"replay 2\nend\n", "line 1: expected 'replay'"},
      {"immortal yes\n", "line 1: expected 'immortal'"},
      {"frames 1\nimmortal\n", "line 2: 'immortal' is a setting: it comes before any command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Script cut = Script::Parse(c.text);
    EXPECT_EQ(cut.error, c.error);
    // A refused script hands over no commands at all, not even the good lines before the error, so
    // nothing can run half of it.
    EXPECT_TRUE(cut.commands.empty());
  }
}

// Every float a position can be comes back from its text the same.
TEST(ScriptTest, PositionsWrittenReadBackToTheSameFloat) {
  // The values include the floats just below 540 and 8192, a tiny one, a negative one and a third,
  // which has no finite decimal form. They go through "pointer" because it accepts a minus sign.
  for (const float p : {0.0f, 1.0f, 0.1f, 539.999939f, 1e-6f, 8191.9995f, -3.3f, 1.0f / 3.0f}) {
    const std::string text = Script::PixelsText(p);
    const Script script = Script::Parse("pointer " + text + " 0");
    ASSERT_TRUE(script.Ok()) << text << ": " << script.error;
    // Exact equality, because a position off by its last bit would already make a replay differ
    // from its recording.
    EXPECT_EQ(script.commands[0].touch.x, p) << text;
  }
  // The text is also kept short: no padding digits follow the 5.
  EXPECT_EQ(Script::PixelsText(20.5f), "20.5");
}

// Regression: a script refused numbers the command line takes ("frames
// 00000000001" was "not a whole decimal number"), and worded its refusals
// its own way. Leading zeros mean nothing, as on the command line.
TEST(ScriptTest, NumbersFollowTheCommandLinesRule) {
  // A leading zero must not switch to octal: "0100" is 100, not 64, and "010" is 10, not 8. The
  // padded size stands on both limits, 16 and 8192.
  const Script script = Script::Parse(
      "seed 000000000000000000000007\nstart-level 0100\n"
      "frames 00000000001\ntouches 010 0 0\nsize 00016x08192\nframes 1000000000");
  ASSERT_TRUE(script.Ok()) << script.error;
  // value_or turns a setting that was not read into 0, which fails the comparison instead of
  // reading an empty optional.
  EXPECT_EQ(script.settings.seed.value_or(0), 7u);
  EXPECT_EQ(script.settings.startLevel.value_or(0), 100);
  // Seed and start-level are settings, which leaves frames, touches, size and frames.
  ASSERT_EQ(script.commands.size(), 4u);
  EXPECT_EQ(script.commands[0].frames, 1);
  EXPECT_EQ(script.commands[1].touches, 10);
  EXPECT_EQ(script.commands[2].touch, glm::vec2(16.0f, 8192.0f));
  EXPECT_EQ(script.commands[3].frames, 1000000000);
}

TEST(ScriptTest, AMalformedLineIsNamedByItsNumber) {
  // Each text gives one exact message. A minus sign or too many digits counts as a number out of
  // range, while a plus sign, a hexadecimal prefix, an exponent or a fraction is no whole number.
  // Words are case-sensitive, blank lines count, and "size" may follow commands where the other
  // settings may not.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"jump", "line 1: unknown command 'jump'"},
      {"dump\n\nFrames 3", "line 3: unknown command 'Frames'"},
      {"frames", "line 1: expected 'frames N'"},
      {"frames 1 2", "line 1: expected 'frames N'"},
      // Numbers by the command line's rule and in its words.
      {"frames -1", "line 1: frames: '-1' is out of range (0 to 1000000000)"},
      {"frames +1", "line 1: frames: '+1' is not a whole number"},
      {"frames 0x10", "line 1: frames: '0x10' is not a whole number"},
      {"frames 1e3", "line 1: frames: '1e3' is not a whole number"},
      {"frames 2.5", "line 1: frames: '2.5' is not a whole number"},
      {"frames 99999999999", "line 1: frames: '99999999999' is out of range (0 to 1000000000)"},
      {"frames 1000000001", "line 1: frames: '1000000001' is out of range (0 to 1000000000)"},
      {"frames 99999999999999999999999",
       "line 1: frames: '99999999999999999999999' is out of range (0 to 1000000000)"},
      {"press", "line 1: expected 'press NAME'"},
      {"press Start Button", "line 1: expected 'press NAME'"},
      {"hold up", "line 1: hold: 'up' is not left, right, middle (joined by +) or none"},
      {"hold Left", "line 1: hold: 'Left' is not left, right, middle (joined by +) or none"},
      {"hold left+left",
       "line 1: hold: 'left+left' is not left, right, middle (joined by +) or none"},
      {"hold left+", "line 1: hold: 'left+' ends in +"},
      {"hold left+none",
       "line 1: hold: 'left+none' is not left, right, middle (joined by +) or none"},
      {"touch 10", "line 1: expected 'touch X Y'"},
      {"touch 10 -3", "line 1: touch: '-3' is not a decimal number of pixels"},
      {"touch 1. 3", "line 1: touch: '1.' is not a decimal number of pixels"},
      {"touch .5 3", "line 1: touch: '.5' is not a decimal number of pixels"},
      {"release now", "line 1: expected 'release'"},
      {"key q", "line 1: key: 'q' is not escape, k, up, down or enter"},
      {"key-up Enter", "line 1: key-up: 'Enter' is not escape, k, up, down or enter"},
      {"expect-hash 0123", "line 1: expect-hash: '0123' is not 16 hexadecimal digits"},
      {"expect-hash 0123456789abcdeg",
       "line 1: expect-hash: '0123456789abcdeg' is not 16 hexadecimal digits"},
      {"touches 11 0 0", "line 1: touches: '11' is out of range (0 to 10)"},
      {"touches 0x1 0 0", "line 1: touches: '0x1' is not a whole number"},
      {"touches 1 0", "line 1: expected 'touches N X Y'"},
      {"pointer 1 --2", "line 1: pointer: '--2' is not a decimal number of pixels"},
      {"size 540", "line 1: size: '540' is not a size: write it like 720x1280"},
      {"size 0x10x960", "line 1: size: '0x10x960' is not a size: write it like 720x1280"},
      {"size 15x960", "line 1: size: '15x960' is out of range: each side from 16 to 8192 pixels"},
      {"seed 18446744073709551616",
       "line 1: seed: '18446744073709551616' is out of range (0 to 18446744073709551615)"},
      {"seed -1", "line 1: seed: '-1' is out of range (0 to 18446744073709551615)"},
      {"seed 7a", "line 1: seed: '7a' is not a whole number"},
      {"start-level 101", "line 1: start-level: '101' is out of range (1 to 100)"},
      {"start-level 0", "line 1: start-level: '0' is out of range (1 to 100)"},
      {"lang de", "line 1: lang: 'de' is not ru or en"},
      {"exit-button shown", "line 1: exit-button: 'shown' is not hidden"},
      {"ship", "line 1: expected 'ship NAME'"},
      {"frames 1\nseed 7", "line 2: 'seed' is a setting: it comes before any command"},
      {"size 540x960\nframes 1\nsize 100x100\nlang en",
       "line 4: 'lang' is a setting: it comes before any command"},
      {"key", "line 1: expected 'key escape|k'"},
      {"dump all", "line 1: expected 'dump'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Script script = Script::Parse(c.text);
    EXPECT_EQ(script.error, c.error);
    // Holds also for "frames 1" followed by "seed 7", where the first line alone would have been a
    // valid command.
    EXPECT_TRUE(script.commands.empty());
  }
}

// A bare scene with one button, for the player's snapshots.
class ScriptPlayerTest : public ::testing::Test {
 protected:
  // The button is 200 by 100 around the middle of the screen and counts its clicks in presses. The
  // label holds a character outside ASCII, so a dump must carry UTF-8 through unharmed.
  void SetUp() override {
    engine::SceneObject& go = scene.CreateObject("Go");
    go.AddComponent<engine::Button>(engine::UiRect{{0.5f, 0.5f}, {0, 0}, {200, 100}},
                                    engine::PanelStyle{}, [this] { ++presses; });
    scene.CreateObject("Events").AddComponent<engine::UiEventSystem>();
    scene.CreateObject("Score").AddComponent<engine::WorldText>("12 × 3");
    scene.Load();
  }
  // Plays `text` to its end, returning the snapshot of every frame.
  std::vector<engine::Input> Play(const std::string& text) {
    // Every script given here must parse; the failures these tests look for arise while the script
    // is being played.
    const Script script = Script::Parse(text);
    EXPECT_TRUE(script.Ok()) << script.error;
    // The player is a member so that a test can ask it for Failed and Error after Play returns. A
    // second Play replaces it, and the scene is pointed at the new one before another frame runs.
    player = std::make_unique<driftwing::ScriptPlayer>(script.commands, driftwing::DumpScene, out);
    scene.SetInputSource(player.get());
    std::vector<engine::Input> frames;
    // Advance comes before each frame: it carries out the commands up to the next frame and
    // returns false at the script's end or on a failure. A failed line therefore stops the loop
    // before its frame.
    while (player->Advance(scene)) {
      scene.RunFrame(gate);
      // Taken after the frame, this is the input the scene really used, not what the script asked
      // for.
      frames.push_back(scene.GetInput());
    }
    return frames;
  }

  engine::Scene scene;  // 540 × 960
  // Not owned, and null unless a test sets one; Play hands it to each frame.
  engine::FrameGate* gate = nullptr;
  // Collects the dumps of all Play calls in a test; it is not cleared between them.
  std::ostringstream out;
  std::unique_ptr<driftwing::ScriptPlayer> player;
  int presses = 0;
};

TEST_F(ScriptPlayerTest, HoldTouchAndKeysShapeTheFramesThatFollow) {
  const std::vector<engine::Input> f = Play(
      "hold left\nframes 1\nhold right\nframes 1\nhold none\n"
      "touch 400 100\nframes 2\nrelease\nframes 1\n"
      "key escape\nframes 3");
  // The frames add up as 1 + 1 + 2 + 1 + 3: index 0 holds left, 1 right, 2 and 3 the touch, 4
  // nothing, and 5 to 7 follow the key.
  ASSERT_EQ(f.size(), 8u);
  EXPECT_TRUE(f[0].MouseHeld(0));
  EXPECT_FALSE(f[0].MouseHeld(1));
  EXPECT_TRUE(f[1].MouseHeld(1));
  EXPECT_FALSE(f[1].MouseHeld(0));
  // The touch: held on both frames, the pointer down on the first only.
  for (int k : {2, 3}) {
    EXPECT_FALSE(f[k].MouseHeld(0) || f[k].MouseHeld(1));
    EXPECT_EQ(f[k].touchCount, 1);
    EXPECT_EQ(f[k].firstTouch, glm::vec2(400, 100));
  }
  // The touch also presses the pointer where it lands, on its first frame alone, so one touch
  // cannot click a button twice.
  EXPECT_TRUE(f[2].pointerPressed);
  EXPECT_EQ(f[2].pointerPosition, glm::vec2(400, 100));
  EXPECT_FALSE(f[3].pointerPressed);
  EXPECT_EQ(f[4].touchCount, 0);
  // The key: down, then up, then nothing.
  EXPECT_TRUE(f[5].KeyDown(engine::Key::Escape));
  EXPECT_FALSE(f[5].KeyUp(engine::Key::Escape));
  EXPECT_TRUE(f[6].KeyUp(engine::Key::Escape));
  EXPECT_FALSE(f[6].KeyDown(engine::Key::Escape));
  EXPECT_FALSE(f[7].KeyUp(engine::Key::Escape) || f[7].KeyDown(engine::Key::Escape));
  EXPECT_FALSE(f[5].KeyDown(engine::Key::K));
  EXPECT_FALSE(player->Failed());
}

TEST_F(ScriptPlayerTest, APressTapsTheButtonsCentreOnTheNextFrameOnly) {
  const std::vector<engine::Input> f = Play("press Go\nframes 2\ndump");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_TRUE(f[0].pointerPressed);
  // The centre of the 540 by 960 screen: 270 across and 480 down.
  EXPECT_EQ(f[0].pointerPosition, glm::vec2(270, 480));
  // A press moves the pointer without adding a touch, so it cannot be taken for steering.
  EXPECT_EQ(f[0].touchCount, 0);
  EXPECT_FALSE(f[1].pointerPressed);
  EXPECT_EQ(presses, 1);
  // Every key, in its fixed order, also without a session in the scene.
  const auto ordered = nlohmann::ordered_json::parse(out.str());
  // The dump is parsed twice: ordered_json keeps the keys as they were written, for the check of
  // their order, while plain json sorts them.
  std::vector<std::string> keys;
  for (const auto& item : ordered.items()) keys.push_back(item.key());
  const auto line = nlohmann::json::parse(out.str());
  EXPECT_EQ(keys, (std::vector<std::string>{"frame", "screens", "level", "lives", "adv_value",
                                            "language", "sound", "texts", "buttons", "player",
                                            "enemies", "state_hash", "projectiles",
                                            "sounds"}));
  EXPECT_EQ(line["frame"], 2);
  EXPECT_EQ(line["texts"], nlohmann::json::parse(R"({"Score":"12 × 3"})"));
  EXPECT_EQ(line["buttons"], nlohmann::json::parse(R"(["Go"])"));
  EXPECT_EQ(line["screens"], nlohmann::json::array());
  EXPECT_TRUE(line["player"].is_null());
  // No frame runs after the dump, so hashing the scene now must give the hash the dump wrote.
  EXPECT_EQ(line["state_hash"], engine::StateHasher::Text(engine::StateHasher::OfScene(scene)));
}

TEST_F(ScriptPlayerTest, APressThatCannotLandStopsTheScriptNamingTheButton) {
  // Two ways for a button to be out of reach: here the whole object is switched off, while "Dead"
  // stays active with just its Button component disabled. Each has its own message.
  engine::SceneObject& off = scene.CreateObject("Hidden");
  off.AddComponent<engine::Button>();
  off.SetActive(false);
  engine::SceneObject& dead = scene.CreateObject("Dead");
  dead.AddComponent<engine::Button>().SetEnabled(false);
  // These lines parse well and fail when played, since only the scene knows its buttons and its
  // size. On a screen 540 wide, x = 540 is already outside.
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"frames 1\npress Nope\nframes 5", "line 2: press: no button named 'Nope'"},
      {"press Hidden\nframes 5", "line 1: press: button 'Hidden' is not active"},
      {"press Dead", "line 1: press: button 'Dead' is disabled"},
      {"touch 540 10\nframes 1", "line 1: touch: 540 10 is off the 540 x 960 screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The scene is shared by all the cases and its frame count keeps growing, so each case
    // measures the difference.
    const uint64_t before = scene.FrameCount();
    Play(c.script);
    EXPECT_TRUE(player->Failed());
    EXPECT_EQ(player->Error(), c.error);
    // The first case runs its one frame before the bad press; the others fail before any frame.
    EXPECT_LE(scene.FrameCount() - before, 1u) << "nothing runs after the failed line";
  }
}

// Under an ad's overlay only its Skip can be pressed: the script sees what a
// player sees.
TEST_F(ScriptPlayerTest, UnderAnAdOnlySkipCanBePressed) {
  driftwing::SimulatedAds ads;
  // From here the ad sits between the scene and its frames, since Play passes this gate to
  // RunFrame.
  gate = &ads;
  ads.Initialize("test-app", false);
  // The ad gets its kReadyFrames frames before it is asked to show.
  Play("frames " + std::to_string(driftwing::SimulatedAds::kReadyFrames));
  ads.Show("video");
  Play("frames 1\ndump\npress Go");
  // Go is still active and enabled, so the message must say that it is covered.
  EXPECT_EQ(player->Error(), "line 3: press: button 'Go' is covered by another control");
  EXPECT_NE(out.str().find("\"buttons\":[\"AdSkipButton\"]"), std::string::npos) << out.str();
  // The new Play makes a new player, so the failure above does not carry over into Failed.
  Play("press AdSkipButton\nframes 2");
  EXPECT_FALSE(player->Failed());
  EXPECT_FALSE(ads.IsShowing());
  // Neither the refused press nor the tap on Skip reached the button under the overlay.
  EXPECT_EQ(presses, 0);
  // The ads object is local to this test, so the fixture must not keep a pointer to it.
  gate = nullptr;
}

// The real main scene, run as `--headless --script` runs it.
struct MainSceneRun {
  // A fixed seed lets two runs of the same script be compared by their state hash.
  MainSceneRun() { scene.Random().Seed(1); }
  // Builds the main scene, plays the script in it and copies the outcome into the fields, because
  // the player is gone when this returns. Each call builds the scene anew, so a test that needs
  // several runs makes one MainSceneRun for each.
  void Play(const std::string& text) {
    const Script script = Script::Parse(text);
    ASSERT_TRUE(script.Ok()) << script.error;
    driftwing::ScriptPlayer player(script.commands, driftwing::DumpScene, out);
    scene.SetInputSource(&player);
    engine::FrameGate& gate = driftwing::BuildMainScene(scene);
    // The run ends when Advance returns false or when the game quits, and stats tells which.
    stats = platform::headless::RunHeadlessWhile(
        scene, [&] { return player.Advance(scene); }, &platform, &gate);
    // The player must hear of the quit before its results are read: a quit with commands still
    // waiting becomes an error here.
    if (stats.quit) player.GameQuit(scene);
    failed = player.Failed();
    hashDiffers = player.HashDiffers();
    error = player.Error();
    // The player is local to this call, so the scene must let go of it.
    scene.SetInputSource(nullptr);
  }
  // Reads the output back as one JSON object per line, in the order of the dump commands.
  std::vector<nlohmann::json> Dumps() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  ~MainSceneRun() { scene.SetPlatform(nullptr); }

  // Declared before the scene, so it is destroyed after it.
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  std::ostringstream out;
  platform::headless::RunStats stats;
  bool failed = false;
  bool hashDiffers = false;
  std::string error;
};

// Inheriting the run gives each test its own scene and lets it use Play, Dumps and the result
// fields directly.
class MainSceneScriptTest : public ::testing::Test, protected MainSceneRun {};

// Follows the screens from the main menu through the ship selection to the fight, with a dump on
// each, then steers for a second look at the fight.
TEST_F(MainSceneScriptTest, StartAndAShipShowTheFight) {
  Play(
      "frames 1\ndump\npress StartButton\nframes 1\ndump\npress Ship1Text\nframes 1\ndump\n"
      "hold left\nframes 60\ndump");
  ASSERT_FALSE(failed) << error;
  const std::vector<nlohmann::json> dumps = Dumps();
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0]["frame"], 1);
  EXPECT_EQ(dumps[0]["screens"], nlohmann::json::parse(R"(["MainMenuContainer"])"));
  EXPECT_EQ(dumps[0]["texts"]["StartButtonText"], "Играть");
  EXPECT_EQ(dumps[0]["buttons"],
            nlohmann::json::parse(R"(["StartButton","TutorialButton","LanguageButton",
                                      "SoundButton","ExitButton"])"));
  EXPECT_EQ(dumps[1]["screens"], nlohmann::json::parse(R"(["SelectShipMenuContainer"])"));
  EXPECT_EQ(dumps[1]["buttons"],
            nlohmann::json::parse(R"(["Ship1Text","Ship2Text","Ship3Text","Ship4Text"])"));
  // A screen that is no longer shown takes its labels out of the dump, as it does its buttons.
  EXPECT_FALSE(dumps[1]["texts"].contains("StartButtonText"));
  EXPECT_EQ(dumps[2]["frame"], 3);
  EXPECT_EQ(dumps[2]["screens"],
            nlohmann::json::parse(R"(["Player","EnemiesContainer","GamePlay"])"));
  EXPECT_EQ(dumps[2]["buttons"], nlohmann::json::array());
  EXPECT_EQ(dumps[2]["level"], 1);
  EXPECT_EQ(dumps[2]["lives"], 5);
  EXPECT_EQ(dumps[2]["language"], "Russian");
  EXPECT_EQ(dumps[2]["sound"], true);
  EXPECT_EQ(dumps[2]["player"]["shield_max"], 200) << "the first button's ship: SuperShield";
  EXPECT_EQ(dumps[2]["player"]["position"], nlohmann::json::parse("[0.0, -3.0]"));
  EXPECT_EQ(dumps[2]["player"]["upgrades"].size(), 15u);
  ASSERT_EQ(dumps[2]["enemies"].size(), 1u);
  EXPECT_EQ(dumps[2]["enemies"][0]["kind"], "BronzeDriverOnBronzeShip");
  EXPECT_EQ(dumps[2]["enemies"][0]["dead"], false);
  // Find skips inactive objects, so a closed menu cannot be found.
  EXPECT_EQ(scene.Find("MainMenuContainer"), nullptr);
  // 1 + 1 + 1 + 60 frames; dumps and presses take none of their own.
  EXPECT_EQ(dumps[3]["frame"], 63);
  // The state hash of the scene as it stood; each frame changed it.
  EXPECT_EQ(dumps[3]["state_hash"], engine::StateHasher::Text(engine::StateHasher::OfScene(scene)));
  EXPECT_NE(dumps[0]["state_hash"], dumps[1]["state_hash"]);
  EXPECT_NE(dumps[2]["state_hash"], dumps[3]["state_hash"]);
}

TEST_F(MainSceneScriptTest, AButtonOfAnotherScreenStopsTheRunNamingIt) {
  // The button exists on a screen that is not open, so the message says "not active" and not that
  // there is no such button.
  Play("frames 1\npress StartButton\nframes 1\npress ContinueButton\nframes 100\ndump");
  EXPECT_TRUE(failed);
  EXPECT_EQ(error, "line 4: press: button 'ContinueButton' is not active");
  // The two frames before the bad press; neither the 100 frames nor the dump after it ran.
  EXPECT_EQ(scene.FrameCount(), 2u);
  EXPECT_TRUE(out.str().empty());
}

TEST_F(MainSceneScriptTest, TheMainMenusButtonsAreInactiveOnTheShipSelection) {
  // The frame between the presses is needed: the first press takes effect when that frame runs,
  // and only then does the menu close.
  Play("press StartButton\nframes 1\npress TutorialButton");
  EXPECT_EQ(error, "line 3: press: button 'TutorialButton' is not active");
}

// Escape (let go on the frame after it went down) and the exit button quit
// the game. That ends a script only as its last command: a quit with
// commands left names the line that quit and runs nothing more.
TEST(MainSceneQuitTest, TheGameQuittingEndsAScriptOnlyAsItsLastCommand) {
  // Escape goes down on frame 1 and up on frame 2, so the game quits after 2 frames. A dump
  // between those frames still comes out, one after them does not. The error names the line that
  // caused the quit, not the "frames" line during which it happened. A last "frames 5" cut short
  // by the quit is no error.
  struct Case {
    const char* script;
    const char* error;  // "" when the run is whole
    uint64_t frames;    // the frames run
    size_t dumps;
  } cases[] = {
      {"key escape\nframes 2\ndump", "line 1: the game quit; later commands would not run", 2, 0},
      {"frames 1\ndump\npress ExitButton\nframes 1\nframes 1\ndump",
       "line 3: the game quit; later commands would not run", 2, 1},
      {"key escape\nframes 1\ndump\nframes 1\ndump",
       "line 1: the game quit; later commands would not run", 2, 1},
      {"key escape\nframes 2", "", 2, 0},
      {"key escape\nframes 1\nframes 5", "", 2, 0},
      {"frames 1\npress ExitButton\nframes 30", "", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    MainSceneRun run;
    run.Play(c.script);
    EXPECT_EQ(run.error, c.error);
    EXPECT_TRUE(run.stats.quit);
    EXPECT_EQ(run.scene.FrameCount(), c.frames);
    EXPECT_EQ(run.Dumps().size(), c.dumps);
  }
  // The opposite case: a script that reaches its end without a quit reports neither a quit nor an
  // error.
  MainSceneRun stays;
  stays.Play("hold left\nframes 2\ndump");
  EXPECT_FALSE(stays.stats.quit);
  EXPECT_EQ(stays.error, "");
}

// expect-hash compares the state as the frames so far left it, anywhere in
// a script and after the game quit; a miss names both hashes.
TEST(MainSceneHashTest, ExpectHashPassesOnTheRunsOwnHashAndNamesBothOtherwise) {
  // The same checks are made on a run still going and on one the game has quit.
  struct Run {
    const char* frames;  // before the check
    bool quits;
  } runs[] = {{"frames 1\npress StartButton\nframes 30", false}, {"key escape\nframes 2", true}};
  for (const Run& r : runs) {
    SCOPED_TRACE(r.frames);
    std::string hash;
    {  // one game at a time: its singletons are the scene's
      MainSceneRun first;
      first.Play(r.frames);
      // Makes sure the run ended as its row says; otherwise the quit case could pass without a
      // quit.
      ASSERT_EQ(first.stats.quit, r.quits);
      hash = engine::StateHasher::Text(first.stats.stateHash);
    }
    // Changes just the last of the 16 digits, so the result always differs from the hash yet is
    // still well formed and gets past the parser.
    const std::string wrong = hash.substr(0, 15) + (hash[15] == '0' ? "1" : "0");
    const std::string line =
        "line " + std::to_string(std::count(r.frames, r.frames + std::strlen(r.frames), '\n') + 2);
    // In the last case a right hash follows the wrong one: the first miss is final and a later
    // match does not clear it.
    struct Case {
      std::string tail;
      std::string error;
    } cases[] = {
        {"\nexpect-hash " + hash, ""},
        {"\nexpect-hash " + wrong,
         line + ": expect-hash: the state hash is " + hash + ", not the expected " + wrong},
        {"\nexpect-hash " + wrong + "\nexpect-hash " + hash,
         line + ": expect-hash: the state hash is " + hash + ", not the expected " + wrong},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tail);
      MainSceneRun again;
      again.Play(r.frames + c.tail);
      EXPECT_EQ(again.error, c.error);
      // hashDiffers is set apart from the message, so a caller can tell a wrong hash without
      // reading the text.
      EXPECT_EQ(again.hashDiffers, !c.error.empty());
    }
  }
  // Mid-run: the hash of the frame it follows.
  MainSceneRun mid;
  mid.Play("frames 1\nexpect-hash 0000000000000000\nframes 5");
  EXPECT_TRUE(mid.hashDiffers);
  // The miss stops the script at once, so the 5 frames after it do not run.
  EXPECT_EQ(mid.scene.FrameCount(), 1u);
}

// The web page hides the main menu's exit button: the run hashes as the
// same run with it shown.
TEST(MainSceneHashTest, AnExitButtonTheFrontEndHidesLeavesTheHashAsItWas) {
  // Goes past the main menu into the fight, so any effect of the hidden button has frames in which
  // to spread.
  const std::string session = "frames 1\npress StartButton\nframes 1\npress Ship1Text\nframes 20";
  uint64_t shownHash = 0;
  {
    // In a block of its own, so that this game is gone before the second one is built.
    MainSceneRun shown;
    shown.Play(session);
    shownHash = shown.stats.stateHash;
  }
  const Script script = Script::Parse(session);
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  scene.Random().Seed(1);
  // The session has no dump command, so no dump function is given.
  driftwing::ScriptPlayer player(script.commands, nullptr, std::cout);
  scene.SetInputSource(&player);
  engine::FrameGate& gate = driftwing::BuildMainScene(scene);
  bool hidden = false;
  const platform::headless::RunStats stats = platform::headless::RunHeadlessWhile(
      scene,
      [&] {
        // exchange returns the old value, so the button is hidden on the first call alone, before
        // the player's first command and the first frame.
        if (!std::exchange(hidden, true)) {
          // Looked up before hiding, since Find no longer returns it afterwards.
          engine::SceneObject* exit = scene.Find("ExitButton");
          driftwing::HideExitButton(scene);
          // The button is switched off and not destroyed, so the pointer still serves to check it.
          EXPECT_TRUE(exit && !exit->ActiveSelf() && !scene.Find("ExitButton"));
        }
        return player.Advance(scene);
      },
      &platform, &gate);
  EXPECT_FALSE(player.Failed()) << player.Error();
  // Equal hashes mean a session recorded with the button shown can be checked where it is hidden,
  // and the other way round.
  EXPECT_EQ(stats.stateHash, shownHash);
  // Detaches the local player and platform from the scene before the test's objects are destroyed.
  scene.SetInputSource(nullptr);
  scene.SetPlatform(nullptr);
}

}  // namespace
