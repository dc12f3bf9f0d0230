/*
 * Holds a sound's samples, either given at once or made by a stored function on the first read.
 */
#include "engine/AudioClip.h"

#include <cassert>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      length_(samples.size()),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, size_t length, Synthesis synthesize)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      length_(length),
      synthesize_(std::move(synthesize)) {}

const std::vector<int16_t>& AudioClip::Samples() const {
  if (synthesize_) {
    // Emptying the function before it is called marks the clip as made, so later reads return the
    // stored samples.
    samples_ = std::exchange(synthesize_, nullptr)();
    assert(samples_.size() == length_);
  }
  return samples_;
}

}  // namespace engine
