#pragma once
// Where sounds go: the back-end's mixer (or silence). Each started sound is a
// voice with its own id; an id is never reused, so a stale one reads as not
// playing.

#include <cstdint>

#include "engine/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;  // 0: no voice

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts `clip` from its beginning, once or looping; the output keeps the
  // clip alive while it plays. 0 when nothing could be started (no device).
  virtual VoiceId Play(const AudioClipPtr& clip, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
};

// No device: every sound is silence and nothing is ever playing.
class SilentAudio : public AudioOutput {
 public:
  VoiceId Play(const AudioClipPtr&, bool) override { return 0; }
  void Stop(VoiceId) override {}
  bool IsPlaying(VoiceId) const override { return false; }
};

}  // namespace engine
