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
    NoteStarted(*command.clip, command.loop);
    Start(command);
  }
}

void AudioOutput::Ring::Add(const std::string& clip, bool loop) {
  if (slots_.size() < kJournal) {
    slots_.push_back({clip, loop});
    ++count_;
    return;
  }
  StartedSound& slot = slots_[first_];  // the oldest gives its place
  slot.clip = clip;
  slot.loop = loop;
  first_ = (first_ + 1) % kJournal;
}

uint64_t AudioOutput::StartedCount(const std::string& clip) const {
  const auto it = counts_.find(clip);
  return it == counts_.end() ? 0 : it->second;
}

std::vector<std::string> AudioOutput::TakeStarted() {
  const size_t fresh = static_cast<size_t>(std::min<uint64_t>(total_ - taken_, journal_.size()));
  const size_t from = journal_.size() - fresh;
  std::vector<std::string> names;
  names.reserve(fresh);
  for (size_t k = from; k < journal_.size(); ++k) names.push_back(journal_[k].clip);
  taken_ = total_;
  return names;
}

void AudioOutput::NoteStarted(const AudioClip& clip, bool loop) {
  journal_.Add(clip.Name(), loop);
  ++counts_[clip.Name()];
  ++total_;
}

}  // namespace engine
