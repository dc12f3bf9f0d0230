#pragma once
// Plays clips through the scene's voices (AudioVoices), on a bus at a gain
// and a pan: one main clip (Play, Stop, IsPlaying, optionally looping or
// started before the first frame) and any number of one-shots over it.
// Leaving the scene stops its sounds.

#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"
#include "engine/AudioVoices.h"
#include "engine/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioClipPtr clip;
  bool playOnStart = true;
  bool loop = false;
  float gain = 1.0f;
  float pan = 0.0f;  // -1 left .. 1 right
  AudioBus bus = AudioBus::Effects;

  // Starts `clip` from the beginning, replacing what an earlier Play started.
  void Play();
  // Plays `once` a single time over whatever this source is playing.
  void PlayOneShot(const AudioClipPtr& once);
  // Stops the main clip and every one-shot of this source.
  void Stop();
  // Whether the clip started by Play is still sounding (one-shots do not count).
  bool IsPlaying() const;

  void OnStart() override;
  void OnDisable() override;

 private:
  AudioVoices& Voices() const;
  double Now() const;

  VoiceId main_ = 0;
  std::vector<VoiceId> oneShots_;
};

}  // namespace engine
