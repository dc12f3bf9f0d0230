#pragma once
// The headless back-end's services: no window and no sound, but a record of
// what was asked, for tests and the bot: the sounds played (and the
// vibrations, as every platform notes them), the texts on screen after the
// last frame, quit and background requests. A run may stand for a touch
// screen (SetTouchScreen), as a phone.

#include <string>

#include "engine/Platform.h"
#include "platform/headless/HeadlessAudio.h"

namespace platform::headless {

class HeadlessPlatform : public engine::Platform {
 public:
  engine::AudioOutput& Audio() override { return audio_; }
  HeadlessAudio& Recorder() { return audio_; }
  void MoveTaskToBack() override { ++backgroundRequests_; }
  int BackgroundRequests() const { return backgroundRequests_; }
  bool TouchScreen() const override { return touchScreen_; }
  void SetTouchScreen(bool on) { touchScreen_ = on; }

  // Takes the place of drawing after a frame: nothing is drawn (what a
  // player would see is the scene's record, FrameRecord::Shows), and the
  // mixing clock moves on by one frame.
  void Present();

 private:
  HeadlessAudio audio_;
  int backgroundRequests_ = 0;
  bool touchScreen_ = false;
};

}  // namespace platform::headless
