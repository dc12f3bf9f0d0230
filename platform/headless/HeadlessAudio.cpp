#include "platform/headless/HeadlessAudio.h"

namespace platform::headless {

engine::VoiceId HeadlessAudio::Play(const engine::AudioClipPtr& clip, bool loop) {
  if (!clip) return 0;
  played_.push_back({clip->Name(), loop, now_});
  const engine::VoiceId id = next_++;
  voices_[id] = {now_ + clip->Seconds(), loop};
  return id;
}

void HeadlessAudio::Stop(engine::VoiceId voice) { voices_.erase(voice); }

bool HeadlessAudio::IsPlaying(engine::VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  return it->second.loop || now_ < it->second.ends;
}

}  // namespace platform::headless
