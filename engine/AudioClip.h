#pragma once
// A sound as PCM samples: mono, signed 16-bit, at its own sample rate. A clip
// may be made on demand: its name and length are known at once, and its
// samples are synthesized on the first call that reads them, so a run that
// never plays a sound (a screenshot, a headless run) never pays for them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  using Synthesis = std::function<std::vector<int16_t>()>;

  AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
  // `synthesize` must return exactly `length` samples; it runs at most once.
  AudioClip(std::string name, int sampleRate, size_t length, Synthesis synthesize);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  size_t Length() const { return length_; }  // in samples, made or not
  double Seconds() const {
    return sampleRate_ > 0 ? static_cast<double>(length_) / sampleRate_ : 0.0;
  }
  // The samples, synthesized now if they have not been yet.
  const std::vector<int16_t>& Samples() const;
  bool IsMade() const { return !synthesize_; }

 private:
  std::string name_;
  int sampleRate_;
  size_t length_;
  mutable std::vector<int16_t> samples_;
  mutable Synthesis synthesize_;  // empty once the samples are made
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
