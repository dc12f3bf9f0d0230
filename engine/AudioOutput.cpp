/*
 * Carries out a frame's commands in order and keeps the journal and counts of starts, while a
 * derived class makes the sound.
 */
#include "engine/AudioOutput.h"

#include <algorithm>

namespace engine {

void AudioOutput::Apply(const std::vector<SoundCommand>& commands,
                        const std::array<float, kAudioBusCount>& busGains) {
  SetBusGains(busGains);
  for (const SoundCommand& command : commands) {
    if (command.kind == SoundCommand::Kind::Stop) {
      Stop(command.voice);
      continue;
    }
    // Noted before the back-end acts, whatever it then does; a Start command must carry a clip, as
    // it is dereferenced here.
    NoteStarted(*command.clip, command.loop);
    Start(command);
  }
}

uint64_t AudioOutput::StartedCount(const std::string& clip) const {
  const auto it = counts_.find(clip);
  return it == counts_.end() ? 0 : it->second;
}

std::vector<std::string> AudioOutput::TakeStarted() {
  // After 600 starts since the last call, min(600, 512) gives 512 names; the oldest 88 remain only
  // in the counts.
  const size_t fresh = static_cast<size_t>(std::min<uint64_t>(total_ - taken_, journal_.size()));
  std::vector<std::string> names;
  names.reserve(fresh);
  for (auto it = journal_.end() - static_cast<std::ptrdiff_t>(fresh); it != journal_.end(); ++it)
    names.push_back(it->clip);
  taken_ = total_;
  return names;
}

void AudioOutput::NoteStarted(const AudioClip& clip, bool loop) {
  if (journal_.size() >= kJournal) journal_.pop_front();
  journal_.push_back({clip.Name(), loop});
  ++counts_[clip.Name()];
  ++total_;
}

}  // namespace engine
