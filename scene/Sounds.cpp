#include "scene/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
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

// The wave scaled so that its loudest sample reaches `peak` of full scale.
std::vector<int16_t> ToSamples(const std::vector<float>& wave, float peak) {
  float loudest = 1e-6f;
  for (float v : wave) loudest = std::max(loudest, std::abs(v));
  std::vector<int16_t> samples;
  samples.reserve(wave.size());
  for (float v : wave)
    samples.push_back(static_cast<int16_t>(std::lround(v / loudest * peak * 32767.0f)));
  return samples;
}

size_t Samples(float seconds) { return static_cast<size_t>(seconds * kRate); }

constexpr float kClickSeconds = 0.045f;
constexpr float kShotSeconds = 0.14f;
constexpr float kExplosionSeconds = 1.1f;
constexpr float kShieldHitSeconds = 0.2f;
constexpr float kHitSeconds = 0.07f;
constexpr float kBaseDestroyedSeconds = 2.0f;
constexpr float kFanfareSeconds = 1.2f;  // a level won or lost

// A short bright tick falling in pitch.
std::vector<int16_t> Click() {
  std::vector<float> wave(Samples(kClickSeconds));
  Noise noise;
  float phase = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += kTau * (1900.0f - 9000.0f * t) / kRate;
    const float body = std::sin(phase) * std::exp(-t * 90.0f);
    const float snap = noise.Next() * std::exp(-t * 700.0f) * 0.4f;
    wave[i] = body + snap;
  }
  return ToSamples(wave, 0.5f);
}

// A falling square-ish "pew".
std::vector<int16_t> Shot() {
  std::vector<float> wave(Samples(kShotSeconds));
  float phase = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += kTau * (1100.0f * std::exp(-t * 18.0f) + 140.0f) / kRate;
    const float tone = std::tanh(3.0f * std::sin(phase));
    wave[i] = tone * std::exp(-t * 22.0f) * std::min(1.0f, t * 2000.0f);
  }
  return ToSamples(wave, 0.14f);  // quiet: the guns fire many times a second
}

// Filtered noise with a low thump, dying away over `seconds`; `pitch`
// scales the thump (a base's is deeper) and `fade` how fast it dies.
std::vector<float> Blast(float seconds, float pitch, float fade) {
  std::vector<float> wave(Samples(seconds));
  Noise noise;
  float low = 0, phase = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float cutoff = 0.02f + 0.25f * std::exp(-t * 6.0f);  // darker as it fades
    low += (noise.Next() - low) * cutoff;
    phase += kTau * pitch * (70.0f * std::exp(-t * 3.0f) + 30.0f) / kRate;
    const float thump = std::sin(phase) * std::exp(-t * 5.0f * fade);
    wave[i] = (low * 2.2f + thump * 0.8f) * std::exp(-t * 3.2f * fade) * std::min(1.0f, t * 800.0f);
  }
  return wave;
}

std::vector<int16_t> Explosion() { return ToSamples(Blast(kExplosionSeconds, 1.0f, 1.0f), 0.45f); }

// A base going: a deeper, longer blast, the loudest sound of a fight.
std::vector<int16_t> BaseDestroyed() {
  return ToSamples(Blast(kBaseDestroyedSeconds, 0.6f, 0.55f), 0.6f);
}

// A hit on the player's shield: a buzzing drop in pitch, rough and short.
std::vector<int16_t> ShieldHit() {
  std::vector<float> wave(Samples(kShieldHitSeconds));
  Noise noise;
  float phase = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += kTau * (420.0f - 900.0f * t) / kRate;
    const float buzz = std::tanh(4.0f * std::sin(phase)) * (0.7f + 0.3f * std::sin(phase * 0.25f));
    wave[i] = (buzz + noise.Next() * 0.25f) * std::exp(-t * 16.0f) * std::min(1.0f, t * 1500.0f);
  }
  return ToSamples(wave, 0.4f);
}

// A hit the player lands: a dull knock, shorter than the shot.
std::vector<int16_t> Hit() {
  std::vector<float> wave(Samples(kHitSeconds));
  Noise noise;
  float phase = 0, low = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += kTau * (260.0f - 1500.0f * t) / kRate;
    low += (noise.Next() - low) * 0.3f;
    wave[i] = (std::sin(phase) + low) * std::exp(-t * 60.0f) * std::min(1.0f, t * 3000.0f);
  }
  return ToSamples(wave, 0.2f);
}

// Plucked notes, each `(hz, start s)` ringing to the clip's end: a level
// won rises, a level lost falls.
struct Pluck {
  float hz;
  float at;
};
std::vector<float> Notes(std::initializer_list<Pluck> notes) {
  std::vector<float> wave(Samples(kFanfareSeconds), 0.0f);
  for (const Pluck& note : notes) {
    float phase = 0;
    for (size_t i = Samples(note.at); i < wave.size(); ++i) {
      const float t = static_cast<float>(i) / kRate - note.at;
      const float end = kFanfareSeconds - note.at - t;  // closes without a click
      phase += kTau * note.hz / kRate;
      const float tone = std::sin(phase) + 0.3f * std::sin(2 * phase) + 0.1f * std::sin(3 * phase);
      wave[i] += tone * std::exp(-t * 3.5f) * std::min({1.0f, t * 400.0f, end * 40.0f});
    }
  }
  return wave;
}

std::vector<int16_t> LevelWon() {
  return ToSamples(Notes({{440.0f, 0.0f}, {554.37f, 0.12f}, {659.25f, 0.24f}, {880.0f, 0.36f}}),
                   0.4f);
}

std::vector<int16_t> LevelLost() {
  return ToSamples(Notes({{392.0f, 0.0f}, {311.13f, 0.22f}, {261.63f, 0.44f}}), 0.4f);
}

// A sine tone kept as a turning phasor: two multiplications a sample
// instead of a sine, and the phase never drifts from the frequency.
class Tone {
 public:
  explicit Tone(float hz)
      : turnRe(std::cos(kTau * hz / kRate)), turnIm(std::sin(kTau * hz / kRate)) {}
  float Next() {
    const float out = im;
    const float nextRe = re * turnRe - im * turnIm;
    im = re * turnIm + im * turnRe;
    re = nextRe;
    return out;
  }

 private:
  float re = 1, im = 0;
  float turnRe, turnIm;
};

constexpr float kBeat = 0.6f;  // 100 beats a minute
constexpr int kBeatsPerChord = 8;
constexpr int kChords = 4;

size_t GameLoopLength() { return Samples(kBeat * kBeatsPerChord) * kChords; }

// The gameplay loop: eight bars at 100 beats a minute, some 19 s, so that
// it does not come round too often. A soft pad of detuned tones walks A
// minor, F, C and G, two bars each, over a round bass on the first and
// third beats; a quiet arpeggio joins in the second half, and a light hat
// ticks on the off-beats. Nothing is sharp or loud; every voice opens and
// closes within its own span, so the loop joins itself without a click.
std::vector<int16_t> GameLoop() {
  // Each chord's three tones (Hz) and its bass.
  constexpr float kChordTones[kChords][3] = {{220.0f, 261.63f, 329.63f},   // A minor
                                             {174.61f, 220.0f, 261.63f},   // F
                                             {196.0f, 261.63f, 329.63f},   // C, its fifth below
                                             {196.0f, 246.94f, 293.66f}};  // G
  constexpr float kBass[kChords] = {55.0f, 43.65f, 65.41f, 49.0f};
  constexpr float kDetune = 1.004f;  // the pad's second voice, a slow beating
  const size_t chordSamples = Samples(kBeat * kBeatsPerChord);
  const size_t beatSamples = Samples(kBeat);
  std::vector<float> wave(GameLoopLength(), 0.0f);
  Noise noise;
  float hatLow = 0;
  for (int chord = 0; chord < kChords; ++chord) {
    const size_t first = static_cast<size_t>(chord) * chordSamples;
    std::vector<Tone> pad;
    for (float hz : kChordTones[chord]) {
      pad.emplace_back(hz);
      pad.emplace_back(hz * kDetune);
    }
    const float span = kBeat * kBeatsPerChord;
    for (size_t i = 0; i < chordSamples; ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The pad swells in and out over each chord.
      const float swell = std::min({1.0f, t / 0.8f, (span - t) / 0.8f});
      float sum = 0;
      for (Tone& tone : pad) sum += tone.Next();
      wave[first + i] += sum / 6.0f * 0.32f * swell;
    }
    for (int beat = 0; beat < kBeatsPerChord; ++beat) {
      const size_t at = first + static_cast<size_t>(beat) * beatSamples;
      if (beat % 2 == 0) {  // the bass, round and short
        Tone bass(kBass[chord]);
        for (size_t i = 0; i < beatSamples; ++i) {
          const float t = static_cast<float>(i) / kRate;
          const float env = std::min(1.0f, t * 200.0f) * std::exp(-t * 5.0f) *
                            std::min(1.0f, (kBeat - t) * 100.0f);
          wave[at + i] += std::tanh(1.5f * bass.Next()) * 0.42f * env;
        }
      }
      // The hat, on the off-beat, quiet.
      const size_t off = at + beatSamples / 2;
      for (size_t i = 0; i < beatSamples / 2; ++i) {
        const float t = static_cast<float>(i) / kRate;
        hatLow += (noise.Next() - hatLow) * 0.5f;
        wave[off + i] += (noise.Next() - hatLow) * 0.05f * std::exp(-t * 90.0f);
      }
      if (chord < kChords / 2) continue;      // the arpeggio comes in halfway
      for (int half = 0; half < 2; ++half) {  // eighth notes: up the chord and an octave
        const int step = beat * 2 + half;
        const float hz = kChordTones[chord][step % 3] * (step % 6 < 3 ? 2.0f : 1.0f);
        Tone note(hz);
        const size_t noteAt = at + static_cast<size_t>(half) * beatSamples / 2;
        const float length = kBeat / 2;
        for (size_t i = 0; i < beatSamples / 2; ++i) {
          const float t = static_cast<float>(i) / kRate;
          const float env = std::min(1.0f, t * 300.0f) * std::exp(-t * 7.0f) *
                            std::min(1.0f, (length - t) * 100.0f);
          wave[noteAt + i] += note.Next() * 0.16f * env;
        }
      }
    }
  }
  return ToSamples(wave, 0.4f);
}

engine::AudioClipPtr OnDemand(const char* name, size_t length, std::vector<int16_t> (*make)()) {
  return std::make_shared<engine::AudioClip>(name, kRate, length, make);
}

}  // namespace

const GameSounds& Sounds() {
  static const GameSounds sounds{
      OnDemand("click", Samples(kClickSeconds), Click),
      OnDemand("shot", Samples(kShotSeconds), Shot),
      OnDemand("explosion", Samples(kExplosionSeconds), Explosion),
      OnDemand("game-loop", GameLoopLength(), GameLoop),
      OnDemand("shield-hit", Samples(kShieldHitSeconds), ShieldHit),
      OnDemand("hit", Samples(kHitSeconds), Hit),
      OnDemand("base-destroyed", Samples(kBaseDestroyedSeconds), BaseDestroyed),
      OnDemand("level-won", Samples(kFanfareSeconds), LevelWon),
      OnDemand("level-lost", Samples(kFanfareSeconds), LevelLost),
  };
  return sounds;
}

}  // namespace driftwing::sounds
