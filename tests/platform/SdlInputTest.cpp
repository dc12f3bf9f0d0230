// SDL events turned into the per-frame input snapshot, fed as synthetic
// events (no display needed).

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/SdlInput.h"

using platform::sdl::SdlInput;

namespace {

// A 540 × 960 window whose drawable is twice as big (a high-DPI screen).
class SdlInputTest : public ::testing::Test {
 protected:
  // Window points double on their way to pixels here, while finger positions are multiplied by the
  // full 1080 and 1920, so a mix-up of the two scales changes the numbers the tests expect.
  void SetUp() override { input.SetSizes(540, 960, 1080, 1920); }

  // SDL gives a finger's `x` and `y` as fractions of the window from 0 to 1, not as points; `id`
  // is what ties later motion and release to the finger that went down.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Here `x` and `y` are window points. `which` names the mouse: SDL_TOUCH_MOUSEID marks an event
  // SDL made up from a touch, and the default 0 stands for an ordinary mouse.
  static SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
  }
  // A non-zero `repeat` marks the keyboard's auto-repeat of a key already down.
  static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
  }

  // The state is derived from the type so that the two fields agree, as they do in an event from
  // SDL.
  static SDL_Event PadButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }
  // The value runs from -32768 to 32767, negative being left or up. It is a position, not a
  // movement, so it stands until another event for the same axis.
  static SDL_Event PadAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
  }

  // GoogleTest builds the fixture anew for each test, so nothing held leaks into the next one.
  // Within a test the held state carries over from frame to frame.
  SdlInput input;
};

TEST_F(SdlInputTest, ATouchOnTheRightHalfShowsInPixels) {
  input.Handle(Finger(SDL_FINGERDOWN, 7, 0.75f, 0.5f));
  engine::Input frame = input.TakeFrame();
  EXPECT_EQ(frame.touchCount, 1);
  // 0.75 × 1080 = 810 and 0.5 × 1920 = 960.
  EXPECT_FLOAT_EQ(frame.firstTouch.x, 810.0f);
  EXPECT_FLOAT_EQ(frame.firstTouch.y, 960.0f);
  // The middle is half the drawable's width, 540, not half the window's 270.
  EXPECT_GT(frame.firstTouch.x, 1080.0f / 2);
  EXPECT_TRUE(frame.pointerPressed);

  // Still held next frame, and it moves; the press was this frame's only.
  input.Handle(Finger(SDL_FINGERMOTION, 7, 0.9f, 0.5f));
  frame = input.TakeFrame();
  EXPECT_EQ(frame.touchCount, 1);
  EXPECT_FLOAT_EQ(frame.firstTouch.x, 972.0f);
  EXPECT_FALSE(frame.pointerPressed);

  input.Handle(Finger(SDL_FINGERUP, 7, 0.9f, 0.5f));
  EXPECT_EQ(input.TakeFrame().touchCount, 0);
}

// Finger 1 is at 0.1 × 1080 = 108 and finger 2 at 0.9 × 1080 = 972. Finger 2 sends nothing after
// going down, so its place must have been remembered to be reported once finger 1 lifts.
TEST_F(SdlInputTest, TheFirstTouchIsTheOldestFingerStillDown) {
  input.Handle(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f));
  input.Handle(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.5f));
  engine::Input frame = input.TakeFrame();
  EXPECT_EQ(frame.touchCount, 2);
  EXPECT_FLOAT_EQ(frame.firstTouch.x, 108.0f);
  input.Handle(Finger(SDL_FINGERUP, 1, 0.1f, 0.5f));
  frame = input.TakeFrame();
  EXPECT_EQ(frame.touchCount, 1);
  EXPECT_FLOAT_EQ(frame.firstTouch.x, 972.0f);
}

TEST_F(SdlInputTest, AHeldMouseButtonStaysHeldAcrossFrames) {
  // The right button is number 1 in the snapshot and the left is 0. No event follows until the
  // release, so the later frames can only know of the hold from state kept between them.
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100));
  for (int k = 0; k < 3; ++k) {
    const engine::Input frame = input.TakeFrame();
    EXPECT_TRUE(frame.MouseHeld(1));
    EXPECT_FALSE(frame.MouseHeld(0));
    EXPECT_FALSE(frame.pointerPressed);  // only the left button presses UI
  }
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 100));
  EXPECT_FALSE(input.TakeFrame().MouseHeld(1));
}

// Both events come before the frame is taken: the press must be kept until then, although the hold
// is already over.
TEST_F(SdlInputTest, ALeftClickPressesAtItsPixelEvenWhenReleasedWithinTheFrame) {
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 100));
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 270, 100));
  const engine::Input frame = input.TakeFrame();
  EXPECT_TRUE(frame.pointerPressed);
  EXPECT_EQ(frame.pointerPosition, glm::vec2(540, 200));  // window points → pixels
  EXPECT_FALSE(frame.MouseHeld(0));
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreIgnored) {
  input.Handle(Finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f));
  // The same point as the finger, since 135 × 2 = 270 and 240 × 2 = 480. The position therefore
  // cannot tell whether the event was ignored; the button not being held does.
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 240, SDL_TOUCH_MOUSEID));
  const engine::Input frame = input.TakeFrame();
  EXPECT_FALSE(frame.MouseHeld(0));
  EXPECT_EQ(frame.touchCount, 1);
  EXPECT_EQ(frame.pointerPosition, glm::vec2(270, 480));
}

TEST_F(SdlInputTest, EscapeBackAndKAreKeys) {
  input.Handle(Key(SDL_KEYDOWN, SDLK_k));
  input.Handle(Key(SDL_KEYDOWN, SDLK_a));
  engine::Input frame = input.TakeFrame();
  EXPECT_TRUE(frame.KeyDown(engine::Key::K));
  EXPECT_FALSE(frame.KeyDown(engine::Key::Escape));

  // K was never released, so this comes while it is still down.
  input.Handle(Key(SDL_KEYDOWN, SDLK_k, 1));  // auto-repeat is not a new press
  EXPECT_FALSE(input.TakeFrame().KeyDown(engine::Key::K));

  // SDLK_AC_BACK is the system's back button, as on Android. The release is sent with no press
  // before it, and must show in one frame and be gone in the next.
  for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    input.Handle(Key(SDL_KEYUP, back));
    frame = input.TakeFrame();
    EXPECT_TRUE(frame.KeyUp(engine::Key::Escape)) << back;
    EXPECT_FALSE(input.TakeFrame().KeyUp(engine::Key::Escape));
  }
}

// Left or A holds mouse button 0, Right or D button 1, for as long as
// either key of the side is down; Up, Down and Enter walk the menus.
TEST_F(SdlInputTest, TheSteeringKeysHoldTheMouseButtonsAndTheMenuKeysWalk) {
  struct Case {
    SDL_Keycode key;
    int button;
  } cases[] = {{SDLK_LEFT, 0}, {SDLK_a, 0}, {SDLK_RIGHT, 1}, {SDLK_d, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    input.Handle(Key(SDL_KEYDOWN, c.key));
    // The second frame gets no new event, so it tells a hold from a press.
    for (int frame = 0; frame < 2; ++frame) {
      const engine::Input held = input.TakeFrame();
      EXPECT_TRUE(held.MouseHeld(c.button));
      EXPECT_FALSE(held.MouseHeld(1 - c.button));
      EXPECT_FALSE(held.pointerPressed) << "steering presses no button";
    }
    input.Handle(Key(SDL_KEYUP, c.key));
    EXPECT_FALSE(input.TakeFrame().MouseHeld(c.button));
  }
  // Both keys of one side overlap: a single flag for the side would be cleared by the first
  // release.
  input.Handle(Key(SDL_KEYDOWN, SDLK_LEFT));
  input.Handle(Key(SDL_KEYDOWN, SDLK_a));
  input.Handle(Key(SDL_KEYUP, SDLK_LEFT));
  EXPECT_TRUE(input.TakeFrame().MouseHeld(0)) << "A is still down";
  input.Handle(Key(SDL_KEYUP, SDLK_a));
  struct Walk {
    SDL_Keycode key;
    engine::Key as;
  } walks[] = {{SDLK_UP, engine::Key::Up},        {SDLK_w, engine::Key::Up},
               {SDLK_DOWN, engine::Key::Down},    {SDLK_TAB, engine::Key::Down},
               {SDLK_RETURN, engine::Key::Enter}, {SDLK_SPACE, engine::Key::Enter}};
  // These keys are not released in between, so W counts as a new Up press while the up arrow is
  // still down; likewise Tab after Down and Space after Enter.
  for (const Walk& w : walks) {
    input.Handle(Key(SDL_KEYDOWN, w.key));
    EXPECT_TRUE(input.TakeFrame().KeyDown(w.as)) << w.key;
  }
}

// A controller steers like the arrow keys and walks the menus like Up, Down
// and Enter; B and Back are the back key.
TEST_F(SdlInputTest, AGameControllerSteersAndWalksTheMenus) {
  // The limit itself still counts as the middle: a value equal to kStickDeadZone holds nothing,
  // and one step further holds the side.
  constexpr Sint16 kPast = SdlInput::kStickDeadZone + 1, kWithin = SdlInput::kStickDeadZone;
  struct Hold {
    const char* what;
    // `on` starts the hold and `off` must end it, because all rows share one `input` and a
    // leftover would fail the next row. The full left row ends at -kWithin, showing that the stick
    // need not return to exactly 0. Its -32768 has no positive counterpart in Sint16.
    SDL_Event on, off;
    bool left, right;
  } holds[] = {
      {"stick left", PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -kPast),
       PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0), true, false},
      {"stick right", PadAxis(SDL_CONTROLLER_AXIS_LEFTX, kPast),
       PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0), false, true},
      {"stick full left", PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768),
       PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -kWithin), true, false},
      {"stick left within the dead zone", PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -kWithin),
       PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0), false, false},
      {"stick right within the dead zone", PadAxis(SDL_CONTROLLER_AXIS_LEFTX, kWithin),
       PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0), false, false},
      {"left stick pushed up", PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768),
       PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0), false, false},
      {"right stick", PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767),
       PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0), false, false},
      {"d-pad left", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
       PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT), true, false},
      {"d-pad right", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
       PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), false, true},
  };
  for (const Hold& h : holds) {
    SCOPED_TRACE(h.what);
    input.Handle(h.on);
    for (int frame = 0; frame < 2; ++frame) {
      const engine::Input held = input.TakeFrame();
      EXPECT_EQ(held.MouseHeld(0), h.left);
      EXPECT_EQ(held.MouseHeld(1), h.right);
      EXPECT_FALSE(held.pointerPressed);
    }
    input.Handle(h.off);
    const engine::Input after = input.TakeFrame();
    EXPECT_FALSE(after.MouseHeld(0));
    EXPECT_FALSE(after.MouseHeld(1));
  }

  struct Tap {
    Uint8 button;
    engine::Key as;
  } taps[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, engine::Key::Up},
              {SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::Key::Down},
              {SDL_CONTROLLER_BUTTON_A, engine::Key::Enter},
              {SDL_CONTROLLER_BUTTON_B, engine::Key::Escape},
              {SDL_CONTROLLER_BUTTON_BACK, engine::Key::Escape}};
  for (const Tap& t : taps) {
    // Cast because a Uint8 would be printed as a character.
    SCOPED_TRACE(static_cast<int>(t.button));
    input.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, t.button));
    engine::Input frame = input.TakeFrame();
    EXPECT_TRUE(frame.KeyDown(t.as));
    EXPECT_FALSE(frame.KeyUp(t.as));
    // The buttons that walk the menus must not steer as well.
    EXPECT_FALSE(frame.MouseHeld(0) || frame.MouseHeld(1));
    EXPECT_FALSE(input.TakeFrame().KeyDown(t.as)) << "each press reaches one frame";
    input.Handle(PadButton(SDL_CONTROLLERBUTTONUP, t.button));
    frame = input.TakeFrame();
    EXPECT_TRUE(frame.KeyUp(t.as));
    EXPECT_FALSE(frame.KeyDown(t.as));
  }
  // X and Start stand for nothing in the snapshot, so the whole key array is checked rather than a
  // chosen few.
  input.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X));
  input.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
  const engine::Input none = input.TakeFrame();
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) EXPECT_FALSE(none.keyDown[k]);
}

// Each holder of a side lets go on its own: the stick coming back to the
// middle leaves the d-pad's hold, and a key's release leaves the stick's.
TEST_F(SdlInputTest, TheStickTheDPadAndTheKeysHoldASideTogether) {
  // Three holders take the left side, then the stick and the key let go, which leaves only the
  // d-pad.
  input.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  input.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -20000));
  input.Handle(Key(SDL_KEYDOWN, SDLK_LEFT));
  input.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  input.Handle(Key(SDL_KEYUP, SDLK_LEFT));
  EXPECT_TRUE(input.TakeFrame().MouseHeld(0)) << "the d-pad is still down";
  input.Handle(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  EXPECT_FALSE(input.TakeFrame().MouseHeld(0));

  // Swinging the stick from one side to the other lets the first side go.
  input.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -20000));
  // No event for the middle comes between, so the new position has to replace the old side as well
  // as take the new one.
  input.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 20000));
  const engine::Input frame = input.TakeFrame();
  EXPECT_FALSE(frame.MouseHeld(0));
  EXPECT_TRUE(frame.MouseHeld(1));
}

// With SDL's own virtual controller: it is opened when it arrives, the
// events SDL makes from it reach the snapshot, and unplugging it mid-turn
// lets go of the turn.
TEST(SdlInputControllerTest, AControllerUnpluggedMidTurnLetsGo) {
  // Unlike the fixture's hand-made events, a virtual controller needs SDL's controller subsystem
  // running.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  {
    // The inner block ends the life of `input` before the subsystem is shut down below.
    SdlInput input;
    // With the full count of axes and buttons, the controller's own enum values serve as joystick
    // indices further down. The result is a device index, negative on failure.
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Updating queues what has changed on the controller, and the loop hands the whole queue to
    // `input`. Each change made below needs its own call before it can reach a frame.
    auto pump = [&] {
      SDL_GameControllerUpdate();
      SDL_Event event;
      while (SDL_PollEvent(&event)) input.Handle(event);
    };
    pump();  // the controller arrives and is opened
    // SDL finds a joystick by instance id only while it is open. The test never opens it, so a
    // result here shows that `input` did when the arrival event came.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr) << "the controller was not opened";
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    pump();
    const engine::Input pressed = input.TakeFrame();
    EXPECT_TRUE(pressed.MouseHeld(1));
    EXPECT_TRUE(pressed.KeyDown(engine::Key::Enter));

    // The stick is still at 30000 and A still down: the test sends no release of its own, so the
    // turn has to end through the unplugging.
    SDL_JoystickDetachVirtual(device);
    pump();
    EXPECT_FALSE(input.TakeFrame().MouseHeld(1));
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Button 0 is held by both the mouse and the stick, button 1 by the D key, and a finger is down.
// None of them sends a release, so ReleaseAll must clear every kind of holder; one left over would
// show in the frame.
TEST_F(SdlInputTest, LosingFocusReleasesEverythingHeld) {
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
  input.Handle(Finger(SDL_FINGERDOWN, 1, 0.9f, 0.5f));
  input.Handle(Key(SDL_KEYDOWN, SDLK_d));
  input.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
  input.ReleaseAll();
  const engine::Input frame = input.TakeFrame();
  EXPECT_FALSE(frame.MouseHeld(0));
  EXPECT_FALSE(frame.MouseHeld(1));
  EXPECT_EQ(frame.touchCount, 0);
}

}  // namespace
