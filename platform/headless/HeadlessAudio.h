#pragma once
// Sound without a device: nothing is heard, every request is recorded, and a
// clip counts as playing for its own length of game time (or until stopped,
// when it loops). The headless loop advances the clock by one frame a frame.

#include <map>
#include <string>
#include <vector>

#include "engine/AudioOutput.h"

namespace platform::headless {

struct PlayedSound {
  std::string clip;  // the clip's name
  bool loop = false;
  double at = 0.0;  // seconds of game time since the start
};

class HeadlessAudio : public engine::AudioOutput {
 public:
  engine::VoiceId Play(const engine::AudioClipPtr& clip, bool loop) override;
  void Stop(engine::VoiceId voice) override;
  bool IsPlaying(engine::VoiceId voice) const override;

  void Advance(double seconds) { now_ += seconds; }
  // Every sound started so far, oldest first.
  const std::vector<PlayedSound>& Played() const { return played_; }

 private:
  struct Voice {
    double ends;  // game time; a looping voice never ends by itself
    bool loop;
  };
  std::map<engine::VoiceId, Voice> voices_;
  std::vector<PlayedSound> played_;
  engine::VoiceId next_ = 1;
  double now_ = 0.0;
};

}  // namespace platform::headless
