#include "platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/AudioMixer.h"

namespace platform::headless {

engine::VoiceId HeadlessAudio::Start(const engine::AudioClipPtr& clip, bool loop) {
  if (mixer_) return mixer_->Start(clip, loop);
  std::erase_if(voices_, [&](const auto& entry) { return !IsPlaying(entry.first); });
  const auto same = std::count_if(voices_.begin(), voices_.end(), [&](const auto& entry) {
    return entry.second.clip == clip.get();
  });
  if (!engine::VoiceLimit::MayStart(static_cast<int>(voices_.size()), static_cast<int>(same)))
    return 0;
  voices_[next_] = {now_ + clip->Seconds(), loop, clip.get()};
  return next_++;
}

engine::VoiceId HeadlessAudio::Play(const engine::AudioClipPtr& clip, bool loop) {
  if (!clip) return 0;
  const engine::VoiceId id = Start(clip, loop);
  if (id == 0) return 0;
  NoteStarted(*clip, loop);
  return id;
}

void HeadlessAudio::Stop(engine::VoiceId voice) {
  if (mixer_) return mixer_->Stop(voice);
  voices_.erase(voice);
}

bool HeadlessAudio::IsPlaying(engine::VoiceId voice) const {
  if (mixer_) return mixer_->IsPlaying(voice);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  return it->second.loop || now_ < it->second.ends;
}

void HeadlessAudio::Advance(double seconds) {
  now_ += seconds;
  if (!mixer_) return;
  // Whole samples up to now, so that no fraction is lost over a long run.
  const double rate = mixer_->SampleRate();
  const auto due = static_cast<size_t>(std::floor(now_ * rate) - std::floor(mixed_ * rate));
  std::vector<int16_t> block(due);
  mixer_->Mix(block.data(), block.size());
  mixed_ = now_;
}

}  // namespace platform::headless
