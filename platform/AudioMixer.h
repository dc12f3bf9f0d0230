#pragma once
// Our own mixer: it sums the voices that play, in floats, at one sample rate,
// through a peak limiter into mono 16-bit samples. The device's callback
// pulls from it; a headless run can pull from it too, to hear offline what a
// fight would sound like. Each clip played is kept, at the mixer's rate, for
// the mixer's life (the game has a handful). Start, Stop and IsPlaying may be
// called from the game's thread while Mix runs on the audio thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "engine/AudioOutput.h"

namespace platform {

class AudioMixer {
 public:
  explicit AudioMixer(int sampleRate) : rate_(sampleRate) {}
  int SampleRate() const { return rate_; }

  // A new voice for `clip` (synthesized now if it has not been), or 0 when
  // the voice limit refuses it or the clip is empty.
  engine::VoiceId Start(const engine::AudioClipPtr& clip, bool loop);
  // A voice the game started (a frame's command), under the game's id, at
  // its gain on its bus. The mix is mono: the pan is not heard. False when
  // the limit refuses it (the game's own limit has passed it: only a voice
  // the device has not finished yet can be in its way).
  bool Start(const engine::SoundCommand& start);
  // Each bus's gain, from the next sample on.
  void SetBusGains(const std::array<float, engine::kAudioBusCount>& gains);
  void Stop(engine::VoiceId voice);
  bool IsPlaying(engine::VoiceId voice) const;
  bool AnyPlaying() const;
  // While paused, Mix gives silence and the voices wait where they are.
  void SetPaused(bool paused);
  // Every voice fades to silence over `samples` and then stops.
  void FadeOut(size_t samples);

  // The next `count` output samples.
  void Mix(int16_t* out, size_t count);

  // The loudest sample so far, of full scale: of the voices' sum before the
  // limiter, and of the output after it.
  float PeakBeforeLimiter() const;
  float PeakOut() const;
  // The limiter's lowest gain so far (1: it never had to act).
  float LowestGain() const;

  static constexpr float kMasterGain = 0.8f;  // each clip is made to its own level
  // The limiter keeps the output under -1 dBFS: the gain drops at once to
  // what the loudest sample allows, and comes back over about 0.2 s.
  static constexpr float kCeiling = 0.891f;
  static constexpr float kReleaseSeconds = 0.2f;

 private:
  struct Voice {
    engine::VoiceId id;
    engine::AudioClipPtr clip;  // keeps the samples alive
    const std::vector<int16_t>* samples;
    size_t at = 0;
    bool loop = false;
    float gain = 1.0f;
    engine::AudioBus bus = engine::AudioBus::Effects;
  };
  bool Add(const engine::AudioClipPtr& clip, engine::VoiceId id, bool loop, float gain,
           engine::AudioBus bus);

  const std::vector<int16_t>& SamplesFor(const engine::AudioClipPtr& clip);
  float NextSum();
  float Limit(float sum);

  int rate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  struct Resampled {
    engine::AudioClipPtr clip;  // held, so that its address is never another clip's
    std::vector<int16_t> samples;
  };
  std::map<const engine::AudioClip*, Resampled> resampled_;
  engine::VoiceId next_ = 1;
  std::array<float, engine::kAudioBusCount> busGains_{1.0f, 1.0f, 1.0f};
  bool paused_ = false;
  float gain_ = 1.0f;  // the limiter's
  size_t fadeLeft_ = 0, fadeLength_ = 0;
  float peakIn_ = 0.0f, peakOut_ = 0.0f, lowestGain_ = 1.0f;
};

}  // namespace platform
