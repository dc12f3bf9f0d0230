#pragma once
// The SDL back-end's services for the game: the mixer's sound, the data
// folder (SDL's per-user folder, ~/.local/share/driftwing on Linux),
// Android's move to the background, and pictures of the scene through the
// off-screen renderer. In a web page, the page's vibration (Module.vibrate)
// and its word on whether the device is a touch screen (Module.page.touch);
// Android is one; the desktop has no motor and counts as no touch screen.

#include <memory>
#include <string>

#include "engine/Platform.h"
#include "platform/sdl/SdlAudio.h"

namespace platform::sdl {

class SdlPlatform : public engine::Platform {
 public:
  // With `withAudio`, opens the audio device (or warns once and stays
  // silent); with `audioDeviceLater` too, only when Mixer()->OpenDevice() is
  // called.
  SdlPlatform(std::string fontPath, bool withAudio, bool audioDeviceLater = false);

  engine::AudioOutput& Audio() override;
  SdlAudio* Mixer() const { return audio_.get(); }
  void MoveTaskToBack() override;
  std::string DataFolder() const override;
  bool TouchScreen() const override;
  bool SavePicture(const engine::FrameRecord& picture, int width, int height, const std::string& path,
                   std::string& error) override;

 protected:
  void VibrateDevice(int milliseconds) override;

 private:
  std::string fontPath_;
  std::unique_ptr<SdlAudio> audio_;
  mutable std::string dataFolder_;
};

}  // namespace platform::sdl
