#pragma once
// A sound as PCM samples: mono, signed 16-bit, at its own sample rate. The
// game's clips are synthesized at start-up.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;

  double Seconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
