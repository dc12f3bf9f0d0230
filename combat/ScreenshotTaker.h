#pragma once
// A development aid: a press of "k", or a call of TakeHiResShot, saves a
// picture of what the main camera shows, 720 × 1280 whatever the screen's
// size, as a PNG under the app's data folder with a time-stamped name. The
// shot is taken after the frame's updates; requests within one frame make
// one shot. Every shot gets a file of its own: a name already taken (a
// second shot within the second, another program's shot, the clock set
// back) gets a counter, "_2", "_3" …, claimed by an exclusive create; no
// file is ever replaced.

#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Platform;
}

namespace driftwing {

class ScreenshotTaker : public engine::Behaviour {
 public:
  // "{data folder}/screenshots/screen_{width}x{height}_{yyyy-MM-dd_HH-mm-ss}.png",
  // the folder and the local time as `platform` reports them.
  static std::string ScreenShotName(const engine::Platform& platform, int width, int height);
  // The name's `n`-th choice: the name itself for 1, else "_n" before ".png".
  static std::string NumberedName(const std::string& name, int n);

  void TakeHiResShot() { takeHiResShot = true; }

  // The shot, if asked for: "Took screenshot to: FILE" when written; a
  // warning naming the file and the reason when not.
  void OnLateFrame(float dt) override;

 private:
  void Shoot();

  int resWidth = 720;
  int resHeight = 1280;
  bool takeHiResShot = false;
};

}  // namespace driftwing
