#pragma once
// What the game asks of the machine it runs on, beyond the scene: sound,
// quitting, going to the background, the data folder, the local time and
// pictures of the scene. Back-ends (SDL, headless) derive from it; this base
// is silent, draws nothing and only remembers a quit request, which is what
// a scene without a back-end (a unit test) gets.

#include <string>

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

 private:
  SilentAudio silence_;
  bool quitRequested_ = false;
};

}  // namespace engine
