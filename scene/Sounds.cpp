#include "scene/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace driftwing::sounds {
namespace {

constexpr int kRate = 44100;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// White noise from its own stream, so sounds never move the game's draws.
class Noise {
 public:
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_ = 0x1234567u;
};

engine::AudioClipPtr ToClip(std::string name, const std::vector<float>& wave, float peak) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = kRate;
  float loudest = 1e-6f;
  for (float v : wave) loudest = std::max(loudest, std::abs(v));
  clip->samples.reserve(wave.size());
  for (float v : wave)
    clip->samples.push_back(static_cast<int16_t>(std::lround(v / loudest * peak * 32767.0f)));
  return clip;
}

size_t Samples(float seconds) { return static_cast<size_t>(seconds * kRate); }

// A short bright tick falling in pitch.
engine::AudioClipPtr Click() {
  std::vector<float> wave(Samples(0.045f));
  Noise noise;
  float phase = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += kTau * (1900.0f - 9000.0f * t) / kRate;
    const float body = std::sin(phase) * std::exp(-t * 90.0f);
    const float snap = noise.Next() * std::exp(-t * 700.0f) * 0.4f;
    wave[i] = body + snap;
  }
  return ToClip("click", wave, 0.5f);
}

// A falling square-ish "pew".
engine::AudioClipPtr Shot() {
  std::vector<float> wave(Samples(0.14f));
  float phase = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += kTau * (1100.0f * std::exp(-t * 18.0f) + 140.0f) / kRate;
    const float tone = std::tanh(3.0f * std::sin(phase));
    wave[i] = tone * std::exp(-t * 22.0f) * std::min(1.0f, t * 2000.0f);
  }
  return ToClip("shot", wave, 0.35f);
}

// Filtered noise with a low thump, dying away.
engine::AudioClipPtr Explosion() {
  std::vector<float> wave(Samples(1.1f));
  Noise noise;
  float low = 0, phase = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float cutoff = 0.02f + 0.25f * std::exp(-t * 6.0f);  // darker as it fades
    low += (noise.Next() - low) * cutoff;
    phase += kTau * (70.0f * std::exp(-t * 3.0f) + 30.0f) / kRate;
    const float thump = std::sin(phase) * std::exp(-t * 5.0f);
    wave[i] = (low * 2.2f + thump * 0.8f) * std::exp(-t * 3.2f) * std::min(1.0f, t * 800.0f);
  }
  return ToClip("explosion", wave, 0.6f);
}

// Two bars of a driving minor arpeggio over a bass pulse, with ticking hats.
engine::AudioClipPtr GameLoop() {
  constexpr float kStep = 0.125f;  // sixteenth notes at 120 beats a minute
  constexpr int kSteps = 32;
  constexpr float kArp[8] = {220.0f, 261.63f, 329.63f, 392.0f, 329.63f, 261.63f, 246.94f, 293.66f};
  constexpr float kBass[4] = {55.0f, 55.0f, 43.65f, 49.0f};  // A, A, F, G
  const size_t stepSamples = Samples(kStep);
  std::vector<float> wave(stepSamples * kSteps);
  Noise noise;
  float hatLow = 0, bassPhase = 0;
  // Envelopes fall by a fixed factor a sample; tones turn as phasors. Cheap
  // enough that start-up does not notice the loop.
  const float arpDecay = std::exp(-14.0f / kRate), bassDecay = std::exp(-4.0f / kRate);
  const float hatDecay = std::exp(-160.0f / kRate);
  for (int step = 0; step < kSteps; ++step) {
    const size_t first = static_cast<size_t>(step) * stepSamples;
    const float arpHz = kArp[step % 8] * (step >= 16 ? 1.5f : 1.0f);
    const float bassHz = kBass[step / 8];
    const float start = kTau * arpHz * static_cast<float>(first) / kRate;
    float re = std::cos(start), im = std::sin(start);  // the arpeggio's phase, kept continuous
    const float turnRe = std::cos(kTau * arpHz / kRate), turnIm = std::sin(kTau * arpHz / kRate);
    float arpEnv = 1, bassEnv = 1, hatEnv = step % 2 ? 0.25f : 0.12f;
    for (size_t i = 0; i < stepSamples; ++i) {
      const float t = static_cast<float>(i) / kRate;  // time in the step
      // Each note opens and closes within its step, so steps (and the loop) join cleanly.
      const float fade = std::min({1.0f, t * 400.0f, (kStep - t) * 400.0f});
      const float arp = im * 0.6f + 2.0f * re * im * 0.15f;  // the tone and its octave
      const float saw = 2.0f * bassPhase - 1.0f;
      hatLow += (noise.Next() - hatLow) * 0.6f;
      const float hat = (noise.Next() - hatLow) * hatEnv;
      wave[first + i] = (arp * arpEnv * 0.55f + saw * 0.35f * bassEnv + hat) * fade;
      const float nextRe = re * turnRe - im * turnIm;
      im = re * turnIm + im * turnRe;
      re = nextRe;
      bassPhase += bassHz / kRate;
      if (bassPhase >= 1.0f) bassPhase -= 1.0f;
      arpEnv *= arpDecay;
      bassEnv *= bassDecay;
      hatEnv *= hatDecay;
    }
  }
  return ToClip("game-loop", wave, 0.45f);
}

}  // namespace

const GameSounds& Sounds() {
  static const GameSounds sounds{Click(), Shot(), Explosion(), GameLoop()};
  return sounds;
}

}  // namespace driftwing::sounds
