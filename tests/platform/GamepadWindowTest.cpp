// A game controller driving the real window, as a pad would: SDL's virtual
// joystick, which SDL maps as a game controller and announces like a pad
// plugged in; the window's input source opens it. The window runs on SDL's
// dummy video driver, painted by the software canvas, its clock moved by
// hand.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/ShipMovement.h"
#include "controls/PlayerInput.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/UiEventSystem.h"
#include "flow/GameController.h"
#include "platform/FramePacer.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLibraries.h"
#include "scene/MainScene.h"

namespace {

using Steer = driftwing::ShipMovement::InputState;

class GamepadWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // The dummy driver gives no window the keyboard's focus, and SDL holds
    // back a controller's events from a program whose windows have none.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    scene.Random().Seed(1);
    libraries = std::make_unique<platform::sdl::SdlLibraries>(true);
    if (!libraries->Ok()) GTEST_SKIP() << "no offscreen video driver: " << libraries->Error();
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
      GTEST_SKIP() << "no game controller subsystem (node has no Gamepad API)";
    platform::sdl::WindowSettings settings;
    settings.gate = &driftwing::BuildMainScene(scene);
    settings.clock = [this] { return now; };
    window = std::make_unique<platform::sdl::GameWindow>(scene, settings);
    ASSERT_EQ(window->Open(), "");
    window->Start();
    AttachPad();
  }
  void TearDown() override {
    window.reset();  // its input source closes the controller
    if (pad >= 0) SDL_JoystickDetachVirtual(pad);
    scene.SetPlatform(nullptr);
    libraries.reset();
    unsetenv("SDL_RENDER_DRIVER");
  }

  // Every button and axis a game controller has, each virtual button and
  // axis numbered as SDL's game controller numbers them (with every bit of
  // the masks set, SDL's mapping for the virtual pad is the identity). The
  // first pass of the loop takes SDL's "controller added", and the window's
  // input source opens it.
  void AttachPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "virtual pad";
    pad = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(pad, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(pad));
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(pad);
    ASSERT_TRUE(Step());
    ASSERT_NE(SDL_GameControllerFromInstanceID(id), nullptr) << "the window opened no controller";
    stick = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(stick, nullptr);
  }

  // One pass of the loop, a frame after the last: SDL reads the pad's new
  // state as it polls, and the frame takes it.
  bool Step() {
    now += kFrame;
    return window->Step();
  }
  void Play(int frames) {
    for (int k = 0; k < frames; ++k) ASSERT_TRUE(Step());
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, axis, value), 0) << SDL_GetError();
  }
  void Hold(SDL_GameControllerButton button, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, button, down ? SDL_PRESSED : SDL_RELEASED), 0)
        << SDL_GetError();
  }
  // A press and its release, a frame each; false once the game has quit.
  bool Tap(SDL_GameControllerButton button) {
    Hold(button, true);
    const bool down = Step();
    Hold(button, false);
    return Step() && down;
  }

  std::string Focused() const {
    const std::vector<engine::UiEventSystem*> events = scene.FindAll<engine::UiEventSystem>();
    if (events.size() != 1 || !events[0]->Focused()) return "";
    return events[0]->Focused()->Object().Name();
  }
  bool Shown(const std::string& object) const {
    const engine::SceneObject* o = scene.Find(object);
    return o && o->ActiveInScene();
  }
  std::vector<std::string> Pressable() const {
    std::vector<std::string> names;
    for (const engine::Button* b : engine::UiEventSystem::PressableButtons(scene))
      names.push_back(b->Object().Name());
    return names;
  }
  // Walks the focus down to `button` and presses it with A.
  void PressWithA(const std::string& button) {
    for (size_t k = 0; k < Pressable().size() && Focused() != button; ++k)
      ASSERT_TRUE(Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    ASSERT_EQ(Focused(), button);
    ASSERT_TRUE(Tap(SDL_CONTROLLER_BUTTON_A));
  }
  // Into a fight, from the main menu: start, then the first ship. Nothing
  // dies in it (the command line's --immortal), so the ship stays to turn.
  void StartFight() {
    PressWithA("StartButton");
    ASSERT_TRUE(driftwing::GameController::i);
    driftwing::GameController::i->debugImmortal = true;
    PressWithA("Ship1Text");
    Play(30);
    ASSERT_TRUE(driftwing::GameController::i && driftwing::GameController::i->GetPlayer());
  }
  driftwing::ShipMovement& Movement() {
    return *driftwing::GameController::i->GetPlayer()
                ->Object()
                .GetComponent<driftwing::ShipMovement>();
  }
  // How far the ship's nose turns over `frames` frames, in degrees,
  // counter-clockwise positive.
  float Turned(int frames) {
    const glm::vec2 before = Movement().GetRotationVector();
    Play(frames);
    const glm::vec2 after = Movement().GetRotationVector();
    return glm::degrees(
        std::atan2(before.x * after.y - before.y * after.x, glm::dot(before, after)));
  }

  static constexpr int64_t kFrame = platform::FramePacer::kNanosPerSecond / 60;
  int64_t now = 0;
  int pad = -1;                   // the virtual pad's device index
  SDL_Joystick* stick = nullptr;  // its joystick, to set its state
  std::unique_ptr<platform::sdl::SdlLibraries> libraries;
  engine::Scene scene;
  std::unique_ptr<platform::sdl::GameWindow> window;
};

// The d-pad's up and down walk the menu's buttons, round at the ends, and A
// presses the one in focus.
TEST_F(GamepadWindowTest, TheDpadWalksTheMenuAndAPresses) {
  const std::vector<std::string> buttons = Pressable();
  ASSERT_GE(buttons.size(), 3u);
  EXPECT_EQ(Focused(), "");
  ASSERT_TRUE(Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  EXPECT_EQ(Focused(), buttons[0]) << "the first down takes the first";
  ASSERT_TRUE(Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  EXPECT_EQ(Focused(), buttons[1]);
  ASSERT_TRUE(Tap(SDL_CONTROLLER_BUTTON_DPAD_UP));
  ASSERT_TRUE(Tap(SDL_CONTROLLER_BUTTON_DPAD_UP));
  EXPECT_EQ(Focused(), buttons.back()) << "round at the top";

  // Held, a d-pad direction is one step, not one a frame.
  Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Play(10);
  Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  Play(1);
  EXPECT_EQ(Focused(), buttons[0]);

  EXPECT_FALSE(Shown("Ship1Text"));
  PressWithA("StartButton");
  Play(1);
  EXPECT_TRUE(Shown("Ship1Text")) << "A pressed start";
}

// The left stick turns the ship once it leans past its dead zone, either
// way, and the d-pad's left and right turn it as the stick does; the
// stick's other axis and the right stick steer nothing.
TEST_F(GamepadWindowTest, TheStickPastItsDeadZoneAndTheDpadTurnTheShipBothWays) {
  StartFight();
  constexpr Sint16 kDead = platform::sdl::SdlInput::kStickDeadZone;
  struct Row {
    const char* what;
    SDL_GameControllerAxis axis;
    Sint16 value;
    Steer steer;
  } rows[] = {
      {"at rest", SDL_CONTROLLER_AXIS_LEFTX, 0, Steer::None},
      {"left, at the dead zone's edge", SDL_CONTROLLER_AXIS_LEFTX, -kDead, Steer::None},
      {"right, at the dead zone's edge", SDL_CONTROLLER_AXIS_LEFTX, kDead, Steer::None},
      {"left, just past it", SDL_CONTROLLER_AXIS_LEFTX, -kDead - 1, Steer::Left},
      {"right, just past it", SDL_CONTROLLER_AXIS_LEFTX, kDead + 1, Steer::Right},
      {"left, all the way", SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN, Steer::Left},
      {"right, all the way", SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX, Steer::Right},
      {"up", SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN, Steer::None},
      {"the right stick", SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX, Steer::None},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Axis(row.axis, row.value);
    Play(2);
    EXPECT_EQ(Movement().GetInput(), row.steer);
    const float turned = Turned(10);
    const float way = row.steer == Steer::Left ? 1.0f : row.steer == Steer::Right ? -1.0f : 0.0f;
    if (way == 0.0f) {
      EXPECT_NEAR(turned, 0.0f, 1e-3f);
    } else {
      EXPECT_GT(turned * way, 5.0f);
    }
    Axis(row.axis, 0);
    Play(1);
    EXPECT_EQ(Movement().GetInput(), Steer::None) << "back at rest, the turn ends";
  }

  for (auto [button, steer] : {std::pair{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Steer::Left},
                               {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Steer::Right}}) {
    SCOPED_TRACE(static_cast<int>(button));
    Hold(button, true);
    Play(2);
    EXPECT_EQ(Movement().GetInput(), steer);
    EXPECT_GT(steer == Steer::Left ? Turned(10) : -Turned(10), 5.0f);
    // The stick let go within the dead zone does not end the d-pad's turn.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, kDead / 2);
    Play(2);
    EXPECT_EQ(Movement().GetInput(), steer);
    Hold(button, false);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Play(1);
    EXPECT_EQ(Movement().GetInput(), Steer::None);
  }
}

// B and Back are the back key: on the main menu, the game quits at once.
// No other button is a key of the game's: it neither quits nor presses.
struct BackRow {
  SDL_GameControllerButton button;
  bool quits;
};

class GamepadBackKeyTest : public GamepadWindowTest,
                           public ::testing::WithParamInterface<BackRow> {};

TEST_P(GamepadBackKeyTest, OnlyBAndBackAreTheBackKey) {
  Play(2);
  EXPECT_EQ(Tap(GetParam().button), !GetParam().quits);
  EXPECT_EQ(Focused(), "");
}

INSTANTIATE_TEST_SUITE_P(Buttons, GamepadBackKeyTest,
                         ::testing::Values(BackRow{SDL_CONTROLLER_BUTTON_B, true},
                                           BackRow{SDL_CONTROLLER_BUTTON_BACK, true},
                                           BackRow{SDL_CONTROLLER_BUTTON_X, false},
                                           BackRow{SDL_CONTROLLER_BUTTON_Y, false},
                                           BackRow{SDL_CONTROLLER_BUTTON_START, false},
                                           BackRow{SDL_CONTROLLER_BUTTON_GUIDE, false},
                                           BackRow{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false}),
                         [](const ::testing::TestParamInfo<BackRow>& row) {
                           return std::string(
                               SDL_GameControllerGetStringForButton(row.param.button));
                         });

}  // namespace
