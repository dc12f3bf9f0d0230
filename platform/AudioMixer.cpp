/*
 * Mixes playing clips into one stream of 16-bit samples. Starting a sound fetches or makes a copy
 * of its clip at the output rate, then adds a voice that points into that cached copy. Mix sums
 * the voices sample by sample, applies any fade, and passes the sum through a limiter whose gain
 * carries over between calls. One mutex guards the voices, gains, pause and fade state that the
 * control calls and Mix share.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Linear resampling: clips are short and synthesized, so quality is ample.
std::vector<int16_t> Resample(const std::vector<int16_t>& samples, int from, int to) {
  if (from == to || from <= 0 || samples.empty()) return samples;
  const double step = static_cast<double>(from) / to;
  // Going from 22050 to 44100 gives a step of 0.5, so 100 samples become 200. The last one reads
  // position 99.5, where no right-hand neighbour exists and sample 99 is held.
  const size_t count = static_cast<size_t>(static_cast<double>(samples.size()) / step);
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t k = static_cast<size_t>(at);
    const double t = at - static_cast<double>(k);
    const double a = samples[k];
    const double b = k + 1 < samples.size() ? samples[k + 1] : a;
    out[i] = static_cast<int16_t>(a + (b - a) * t);
  }
  return out;
}

}  // namespace

const std::vector<int16_t>& AudioMixer::SamplesFor(const engine::AudioClipPtr& clip) {
  auto it = resampled_.find(clip.get());
  if (it != resampled_.end()) return it->second.samples;
  // Reading the samples synthesizes a clip made on demand.
  Resampled made{clip, Resample(clip->Samples(), clip->SampleRate(), rate_)};
  std::lock_guard lock(mutex_);  // the map's nodes stay put; the voices point into them
  return (resampled_[clip.get()] = std::move(made)).samples;
}

engine::VoiceId AudioMixer::Start(const engine::AudioClipPtr& clip, bool loop) {
  // The id advances only when the voice was accepted; 0 means refused, and IsPlaying reports it as
  // not playing.
  if (!Add(clip, next_, loop, 1.0f, engine::AudioBus::Effects)) return 0;
  return next_++;
}

bool AudioMixer::Start(const engine::SoundCommand& start) {
  return Add(start.clip, start.voice, start.loop, start.gain, start.bus);
}

bool AudioMixer::Add(const engine::AudioClipPtr& clip, engine::VoiceId id, bool loop, float gain,
                     engine::AudioBus bus) {
  if (!clip) return false;
  // Fetched before locking because SamplesFor takes the same mutex, and so that synthesis and
  // resampling do not hold up Mix.
  const std::vector<int16_t>& samples = SamplesFor(clip);
  // NextSum reads a sample before checking the length, so an empty clip must not become a voice.
  if (samples.empty()) return false;
  std::lock_guard lock(mutex_);
  const auto same = std::count_if(voices_.begin(), voices_.end(),
                                  [&](const Voice& v) { return v.samples == &samples; });
  if (!engine::VoiceLimit::MayStart(static_cast<int>(voices_.size()), static_cast<int>(same)))
    return false;
  voices_.push_back({id, clip, &samples, 0, loop, gain, bus});
  return true;
}

void AudioMixer::SetBusGains(const std::array<float, engine::kAudioBusCount>& gains) {
  std::lock_guard lock(mutex_);
  busGains_ = gains;
}

void AudioMixer::Stop(engine::VoiceId voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::IsPlaying(engine::VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return voice != 0 &&
         std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::AnyPlaying() const {
  std::lock_guard lock(mutex_);
  return !voices_.empty();
}

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

void AudioMixer::FadeOut(size_t samples) {
  std::lock_guard lock(mutex_);
  // A nonzero length marks a running fade, so a request for 0 samples is raised to 1 to still end
  // the voices.
  fadeLength_ = fadeLeft_ = std::max<size_t>(samples, 1);
}

float AudioMixer::NextSum() {
  float sum = 0;
  for (Voice& v : voices_) {
    sum += static_cast<float>((*v.samples)[v.at]) / 32768.0f * v.gain *
           busGains_[static_cast<size_t>(v.bus)];
    if (++v.at == v.samples->size() && v.loop) v.at = 0;
  }
  // Finished one-shot voices rest at the end position until here, since erasing inside the loop
  // would invalidate its iterators.
  std::erase_if(voices_, [](const Voice& v) { return v.at == v.samples->size(); });
  return sum * kMasterGain;
}

float AudioMixer::Limit(float sum) {
  const float level = std::abs(sum);
  // The gain drops at once, so this very sample lands on the ceiling, then recovers by a small
  // share of its remaining distance to 1 per sample.
  if (level * gain_ > kCeiling) gain_ = kCeiling / level;
  lowestGain_ = std::min(lowestGain_, gain_);
  const float out = sum * gain_;
  gain_ += (1.0f - gain_) / (kReleaseSeconds * static_cast<float>(rate_));
  return out;
}

void AudioMixer::Mix(int16_t* out, size_t count) {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < count; ++i) {
    if (paused_ || voices_.empty()) {
      out[i] = 0;
      continue;
    }
    float sum = NextSum();
    if (fadeLength_ > 0) {
      // A fade of 4 scales by 1, 0.75, 0.5 and 0.25, then drops all voices.
      sum *= static_cast<float>(fadeLeft_) / static_cast<float>(fadeLength_);
      if (--fadeLeft_ == 0) {
        voices_.clear();
        fadeLength_ = 0;
      }
    }
    peakIn_ = std::max(peakIn_, std::abs(sum));
    // The upper bound is one step below 1 because 1.0 would scale to 32768, which does not fit in
    // 16 bits.
    const float limited = std::clamp(Limit(sum), -1.0f, 32767.0f / 32768.0f);
    peakOut_ = std::max(peakOut_, std::abs(limited));
    out[i] = static_cast<int16_t>(std::lround(limited * 32768.0f));
  }
}

float AudioMixer::PeakBeforeLimiter() const {
  std::lock_guard lock(mutex_);
  return peakIn_;
}

float AudioMixer::LowestGain() const {
  std::lock_guard lock(mutex_);
  return lowestGain_;
}

float AudioMixer::PeakOut() const {
  std::lock_guard lock(mutex_);
  return peakOut_;
}

}  // namespace platform
