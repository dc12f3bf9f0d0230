#pragma once
// What the game asks of the machine it runs on, beyond the scene: sound,
// a touch of haptics, quitting, going to the background, the data folder,
// the local time, pictures of the scene, and whether the device in hand is
// a touch screen. Back-ends (SDL, headless) derive from it; this base
// is silent, draws nothing and only remembers a quit request, which is what
// a scene without a back-end (a unit test) gets.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioOutput.h"

namespace engine {

struct FrameRecord;

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  virtual AudioOutput& Audio() { return silence_; }

  // Buzzes the device in hand for `milliseconds` (a phone's vibration
  // motor), where it has one. Every back-end notes the pulse, as the audio
  // notes its clips, so that a headless run records what a phone would feel.
  void Vibrate(int milliseconds) {
    if (vibrations_.size() >= AudioOutput::kJournal) vibrations_.erase(vibrations_.begin());
    vibrations_.push_back(milliseconds);
    VibrateDevice(milliseconds);
  }
  // The pulses asked for since the last call, oldest first, in milliseconds.
  std::vector<int> TakeVibrations() { return std::exchange(vibrations_, {}); }

  // Whether the device in hand is a touch screen (a phone), where the game
  // speaks of the screen's halves rather than of a keyboard.
  virtual bool TouchScreen() const { return false; }

  // Asks the program to end after the current frame.
  virtual void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Android: moves the app to the background, keeping its state. Elsewhere
  // nothing happens.
  virtual void MoveTaskToBack() {}

  // Where the app may write files, without a trailing separator; empty
  // where it may write none (this base, headless runs).
  virtual std::string DataFolder() const { return {}; }
  // The machine's local date and time, to the second.
  virtual LocalDateTime LocalTime() const;

  // Draws `picture` as it would look on a width × height screen and writes it
  // as a PNG file to `path`, replacing any file there. False when it cannot,
  // with `error` = "cannot write PATH: REASON" (nothing is logged: the
  // caller says how much a failure matters); never true without a file.
  virtual bool SavePicture(const FrameRecord& picture, int width, int height, const std::string& path,
                           std::string& error);

 protected:
  // The device's own part of Vibrate: none in this base.
  virtual void VibrateDevice(int /*milliseconds*/) {}

 private:
  SilentAudio silence_;
  std::vector<int> vibrations_;
  bool quitRequested_ = false;
};

}  // namespace engine
