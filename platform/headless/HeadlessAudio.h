#pragma once
// Sound without a device: nothing is heard; the frame's commands are noted
// in the output's journal (the dump's "sounds"). With a mixer to render
// into, the voices go to the mixer too, and each frame's samples are mixed
// as a device would pull them (a headless run can hear what a fight would
// sound like). The headless loop advances the mixing clock one frame a frame.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/AudioOutput.h"

namespace platform {
class AudioMixer;
}

namespace platform::headless {

class HeadlessAudio : public engine::AudioOutput {
 public:
  void Advance(double seconds);
  // Renders into `mixer` from now on (it must outlive this or be unset with
  // nullptr); set it before the first sound.
  void RenderInto(AudioMixer* mixer) { mixer_ = mixer; }

 protected:
  void Start(const engine::SoundCommand& start) override;
  void Stop(engine::VoiceId voice) override;
  void SetBusGains(const std::array<float, engine::kAudioBusCount>& gains) override;

 private:
  AudioMixer* mixer_ = nullptr;
  double now_ = 0.0;    // seconds of game time presented
  double mixed_ = 0.0;  // seconds rendered into the mixer
  std::vector<int16_t> block_;  // one frame's samples
};

}  // namespace platform::headless
