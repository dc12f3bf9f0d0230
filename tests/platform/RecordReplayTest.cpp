// A window session recorded as a script (the window's loop hands each frame
// to the recorder) and replayed headless: the same frames, the same state
// hash, which the script's last line checks.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "drive/Script.h"
#include "drive/ScriptPlayer.h"
#include "drive/ScriptRecorder.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "engine/UiEventSystem.h"
#include "platform/FramePacer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlLibraries.h"
#include "scene/MainScene.h"
#include "tests/platform/SdlEvents.h"

namespace {

// Drives a window session by hand-pushed SDL events and a hand-moved clock, then feeds the script
// it wrote to a headless run and compares the two. Session owns the live side: each frame its loop
// runs goes to the recorder, which writes into a string stream, and PlayAndRecord returns that
// text with the hash and frame count. Replay takes only the text and builds a fresh scene from its
// settings. The tests close the Session before they start a Replay, so nothing but the script
// passes between them.
constexpr int64_t kFrame = platform::FramePacer::kNanosPerSecond / 60;
// Seeds the live scene and is also written into the script; the two must agree, or the replay
// would draw other random numbers.
constexpr uint64_t kSeed = 7;

// A played session in a window on SDL's dummy driver: its recording and the
// state hash it ended on.
struct Recorded {
  std::string script;
  uint64_t hash = 0;
  uint64_t frames = 0;
  // Set only at the end of PlayAndRecord, so a default Recorded is told from a played one.
  bool ok = false;
};

// A constructor cannot skip or fail a test, so the outcome is left in `libraries` and `opened`,
// which a test must check before it calls Play.
class Session {
 public:
  Session() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    libraries = std::make_unique<platform::sdl::SdlLibraries>(true);
    if (!libraries->Ok()) return;
    // Seeded before the scene is built, as Replay does, so that anything drawn while building is
    // the same on both sides.
    scene.Random().Seed(kSeed);
    platform::sdl::WindowSettings settings;
    settings.gate = &driftwing::BuildMainScene(scene, {}, 0, true);
    settings.clock = [this] { return now; };
    settings.frameRan = [this](const engine::Scene& s) { recorder.FrameRan(s); };
    driftwing::ScriptSettings written;
    written.seed = kSeed;
    written.lang = "en";
    // Written before the window starts, so the settings stand in the script ahead of the first
    // frame.
    recorder.WriteSettings(written);
    window = std::make_unique<platform::sdl::GameWindow>(scene, settings);
    opened = window->Open().empty();
    if (opened) window->Start();
  }
  ~Session() {
    // The window goes first, while the scene it was given and the SDL libraries still exist.
    window.reset();
    scene.SetPlatform(nullptr);
    libraries.reset();
    unsetenv("SDL_RENDER_DRIVER");
  }

  // Passes of the loop, some running two frames and some none, until
  // `frames` more have run.
  void Play(int frames) {
    // Counted in frames, not passes. A pass can run two, so the session may end a frame past
    // `end`; this is why the recording reads FrameCount instead of adding up the calls.
    const uint64_t end = scene.FrameCount() + static_cast<uint64_t>(frames);
    for (int pass = 0; scene.FrameCount() < end; ++pass) {
      // Passes 0, 1 and 2 move the clock by 2, 1/2 and 1/2 frames: three frames of time in three
      // passes, unevenly spread.
      now += pass % 3 == 0 ? 2 * kFrame : kFrame / 2;
      window->Step();
    }
  }
  glm::vec2 Centre(const std::string& button) const {
    for (const engine::Button* b : engine::UiEventSystem::PressableButtons(scene))
      if (b->Object().Name() == button) return b->Rect().Resolve(scene.GetScreen()).Center();
    // ASSERT macros need a void function, so a missing button is reported here and the press goes
    // to the origin.
    ADD_FAILURE() << "no press reaches " << button;
    return {};
  }
  void Mouse(Uint32 type, Uint8 button, glm::vec2 at) {
    testsupport::PushMouseButton(window->Window(), type, button, at);
  }
  void Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // The same id in down, motion and up makes them one finger's touch.
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }

  // Through the menus into a fight, steering by keys, mouse and a finger.
  Recorded PlayAndRecord() {
    Play(3);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, Centre("StartButton"));
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, Centre("StartButton"));
    Play(2);
    const glm::vec2 ship = Centre("Ship2Text");
    // SDL gives touches as fractions of the window, so pixels are divided by its size: x = 270
    // becomes 0.5. This holds only while the window is 540x960.
    Finger(SDL_FINGERDOWN, ship.x / 540.0f, ship.y / 960.0f);
    Play(1);
    Finger(SDL_FINGERUP, ship.x / 540.0f, ship.y / 960.0f);
    Play(20);
    Key(SDL_KEYDOWN, SDLK_LEFT);
    Play(25);
    Key(SDL_KEYUP, SDLK_LEFT);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, {10, 10});
    Play(17);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, {10, 10});
    // Not a whole pixel (0.8123 * 540 = 438.642), so the replay depends on how the script keeps
    // fractions. The finger then crosses the middle while still down.
    Finger(SDL_FINGERDOWN, 0.8123f, 0.4f);
    Play(9);
    Finger(SDL_FINGERMOTION, 0.2071f, 0.55f);
    Play(30);
    Finger(SDL_FINGERUP, 0.2071f, 0.55f);
    Key(SDL_KEYDOWN, SDLK_DOWN);
    Key(SDL_KEYUP, SDLK_DOWN);  // down and up in one frame
    Play(40);
    Recorded recorded;
    // Hash and count are taken with no frame run between them and Finish, so they describe the
    // state the script ends on.
    recorded.hash = engine::StateHasher::OfScene(scene);
    recorded.frames = scene.FrameCount();
    // Must come before the text is read, since the script's closing lines are checked by the test.
    recorder.Finish(scene);
    recorded.script = out.str();
    recorded.ok = true;
    return recorded;
  }

  std::unique_ptr<platform::sdl::SdlLibraries> libraries;
  bool opened = false;
  int64_t now = 0;
  // Declared before the recorder, which is constructed on it.
  std::ostringstream out;
  driftwing::ScriptRecorder recorder{out};
  engine::Scene scene;
  std::unique_ptr<platform::sdl::GameWindow> window;
};

// The script run headless as the program runs it: its settings, its screen.
struct Replay {
  explicit Replay(const std::string& text) {
    const driftwing::Script script = driftwing::Script::Parse(text);
    error = script.error;
    // A script that does not parse leaves its error and runs nothing; the other results keep their
    // defaults.
    if (!script.Ok()) return;
    scene.Random().Seed(script.settings.seed.value_or(1));
    // The screen is set before the scene is built and before any frame runs.
    if (script.settings.size) {
      engine::Screen screen;
      screen.width = script.settings.size->x;
      screen.height = script.settings.size->y;
      scene.SetScreen(screen);
    }
    driftwing::ScriptPlayer player(script.commands, nullptr, dumps);
    scene.SetInputSource(&player);
    engine::FrameGate& gate = driftwing::BuildMainScene(scene, {}, 0, script.settings.lang == "en");
    // The player is asked whether to go on; the run ends when Advance returns false or the game
    // quits.
    stats = platform::headless::RunHeadlessWhile(
        scene, [&] { return player.Advance(scene); }, &platform, &gate);
    if (stats.quit) player.GameQuit(scene);
    error = player.Error();
    hashDiffers = player.HashDiffers();
    // The player is local to this constructor while the scene lives on, so it must be detached
    // here.
    scene.SetInputSource(nullptr);
  }
  ~Replay() { scene.SetPlatform(nullptr); }

  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
  std::ostringstream dumps;
  platform::headless::RunStats stats;
  std::string error;
  bool hashDiffers = false;
};

TEST(RecordReplayTest, AWindowSessionReplaysHeadlessToTheSameHash) {
  Recorded recorded;
  {
    // The inner scope shuts the window and SDL down before the replay begins.
    Session session;
    if (!session.libraries->Ok()) GTEST_SKIP() << "no dummy video driver";
    ASSERT_TRUE(session.opened);
    recorded = session.PlayAndRecord();
  }
  ASSERT_TRUE(recorded.ok);
  const std::string& text = recorded.script;
  EXPECT_NE(text.find("\nsize 540x960\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nseed 7\n"), std::string::npos);
  EXPECT_NE(text.find("\nlang en\n"), std::string::npos);
  EXPECT_NE(text.find("\nhold left\n"), std::string::npos);
  EXPECT_NE(text.find("\nkey-down down\nkey-up down\n"), std::string::npos);
  // Searching backwards from position 0 can match only at the start, so this tests the script's
  // first word.
  EXPECT_EQ(text.rfind("replay", 0), 0u) << text;
  const std::string last = "expect-hash " + engine::StateHasher::Text(recorded.hash) + "\nend\n";
  ASSERT_GE(text.size(), last.size());
  EXPECT_EQ(text.substr(text.size() - last.size()), last);

  Replay replay(text);
  EXPECT_EQ(replay.error, "") << text;
  EXPECT_EQ(replay.stats.stateHash, recorded.hash);
  EXPECT_EQ(static_cast<uint64_t>(replay.stats.frames), recorded.frames);

  // The same recording, a frame short: the replay says it ended elsewhere.
  const size_t lastFrames = text.rfind("\nframes ");
  std::string shorter = text;
  // Only the last count changes: "\nframes 39\n" becomes "\nframes 38\n". The 8 skips "\nframes ",
  // and the expected hash after it stays, so it no longer fits the state reached.
  shorter.replace(lastFrames, text.find('\n', lastFrames + 1) - lastFrames,
                  "\nframes " + std::to_string(std::stoi(text.substr(lastFrames + 8)) - 1));
  Replay shortReplay(shorter);
  EXPECT_TRUE(shortReplay.hashDiffers) << shortReplay.error;
}

// A window made smaller or larger than any screen a replay can hold plays
// at the nearest such size, which the recording writes and its replay
// takes: the same hash.
TEST(RecordReplayTest, AWindowResizedPastTheSizesAReplayHoldsStillReplays) {
  Recorded recorded;
  std::string sizes;
  {
    Session session;
    if (!session.libraries->Ok()) GTEST_SKIP() << "no dummy video driver";
    ASSERT_TRUE(session.opened);
    session.Play(5);
    SDL_SetWindowSize(session.window->Window(), 10, 4);
    // The loop needs passes to take up the new size before the screen is read.
    session.Play(5);
    sizes += std::to_string(session.scene.GetScreen().width) + "x" +
             std::to_string(session.scene.GetScreen().height) + " ";
    SDL_SetWindowSize(session.window->Window(), 9000, 20);
    session.Play(5);
    sizes += std::to_string(session.scene.GetScreen().width) + "x" +
             std::to_string(session.scene.GetScreen().height);
    SDL_SetWindowSize(session.window->Window(), 540, 960);  // where its presses land
    recorded = session.PlayAndRecord();
  }
  // Each side is limited on its own: 10 and 4 both rise to 16, 9000 drops to 8192, and 20 is kept.
  EXPECT_EQ(sizes, "16x16 8192x20");
  ASSERT_TRUE(recorded.ok);
  EXPECT_NE(recorded.script.find("\nsize 16x16\n"), std::string::npos) << recorded.script;
  EXPECT_NE(recorded.script.find("\nsize 8192x20\n"), std::string::npos) << recorded.script;
  Replay replay(recorded.script);
  EXPECT_EQ(replay.error, "") << recorded.script;
  EXPECT_EQ(replay.stats.stateHash, recorded.hash);
}

}  // namespace
