#include "platform/headless/HeadlessAudio.h"

#include <cmath>

#include "platform/AudioMixer.h"

namespace platform::headless {

void HeadlessAudio::Start(const engine::SoundCommand& start) {
  if (mixer_) mixer_->Start(start);
}

void HeadlessAudio::Stop(engine::VoiceId voice) {
  if (mixer_) mixer_->Stop(voice);
}

void HeadlessAudio::SetBusGains(const std::array<float, engine::kAudioBusCount>& gains) {
  if (mixer_) mixer_->SetBusGains(gains);
}

void HeadlessAudio::Advance(double seconds) {
  now_ += seconds;
  if (!mixer_) return;
  // Whole samples up to now, so that no fraction is lost over a long run.
  const double rate = mixer_->SampleRate();
  const auto due = static_cast<size_t>(std::floor(now_ * rate) - std::floor(mixed_ * rate));
  block_.resize(due);
  mixer_->Mix(block_.data(), block_.size());
  mixed_ = now_;
}

}  // namespace platform::headless
