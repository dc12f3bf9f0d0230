/*
 * Keeps the list of sounding voices by game time and queues a command for each start and stop it
 * accepts. Ended voices stay listed until the next Start with a clip sweeps them out, so queries
 * also check the time.
 */
#include "engine/AudioVoices.h"

#include <algorithm>
#include <utility>

namespace engine {

VoiceId AudioVoices::Start(const AudioClipPtr& clip, bool loop, double now, float gain, float pan,
                           AudioBus bus) {
  if (!clip) return 0;
  // Swept before counting, so ended voices do not use up the limit.
  std::erase_if(voices_, [&](const Voice& v) { return !Sounds(v, now); });
  const auto same = std::count_if(voices_.begin(), voices_.end(),
                                  [&](const Voice& v) { return v.clip == clip.get(); });
  if (!VoiceLimit::MayStart(static_cast<int>(voices_.size()), static_cast<int>(same))) return 0;
  const VoiceId id = next_++;
  // A 2 second clip started at 10 ends at 12, and at exactly 12 it no longer sounds.
  voices_.push_back({id, now + clip->Seconds(), loop, clip.get()});
  SoundCommand& command = commands_.emplace_back();
  command.kind = SoundCommand::Kind::Start;
  command.voice = id;
  command.clip = clip;
  command.loop = loop;
  command.gain = gain;
  command.pan = pan;
  command.bus = bus;
  return id;
}

void AudioVoices::Stop(VoiceId voice) {
  const auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  // An unknown or already swept id queues nothing, so stopping twice is harmless.
  if (it == voices_.end()) return;
  voices_.erase(it);
  SoundCommand& command = commands_.emplace_back();
  command.kind = SoundCommand::Kind::Stop;
  command.voice = voice;
  command.clip.reset();
}

bool AudioVoices::IsPlaying(VoiceId voice, double now) const {
  const auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  return it != voices_.end() && Sounds(*it, now);
}

void AudioVoices::TakeCommands(std::vector<SoundCommand>& into) {
  into.clear();
  into.swap(commands_);
}

}  // namespace engine
