#pragma once
// Sound without a device: nothing is heard, every sound started goes into the
// output's journal, and a clip counts as playing for its own length of game
// time (or until stopped, when it loops). The voice limit applies as on a
// device, so the journal is what a device would play. The headless loop
// advances the clock by one frame a frame. With a mixer to render into, the
// voices are the mixer's and each frame's samples are mixed as a device
// would pull them.

#include <map>

#include "engine/AudioOutput.h"

namespace platform {
class AudioMixer;
}

namespace platform::headless {

class HeadlessAudio : public engine::AudioOutput {
 public:
  engine::VoiceId Play(const engine::AudioClipPtr& clip, bool loop) override;
  void Stop(engine::VoiceId voice) override;
  bool IsPlaying(engine::VoiceId voice) const override;

  void Advance(double seconds);
  // Renders into `mixer` from now on (it must outlive this or be unset with
  // nullptr); set it before the first sound.
  void RenderInto(AudioMixer* mixer) { mixer_ = mixer; }

 private:
  struct Voice {
    double ends;  // game time; a looping voice never ends by itself
    bool loop;
    const engine::AudioClip* clip;
  };
  engine::VoiceId Start(const engine::AudioClipPtr& clip, bool loop);

  std::map<engine::VoiceId, Voice> voices_;
  engine::VoiceId next_ = 1;
  double now_ = 0.0;
  AudioMixer* mixer_ = nullptr;
  double mixed_ = 0.0;  // seconds rendered into the mixer
};

}  // namespace platform::headless
