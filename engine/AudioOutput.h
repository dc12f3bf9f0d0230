#pragma once
// Where sounds go: the back-end's mixer (or silence). Each started sound is a
// voice with its own id; an id is never reused, so a stale one reads as not
// playing.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;  // 0: no voice

// How many voices may sound at once, the same for every output, so that what
// a headless run records is what a device would play. A sound over either
// limit is not started: in the heaviest fight the hits and explosions come
// faster than anyone can hear, and dropping the surplus keeps the sum low.
struct VoiceLimit {
  static constexpr int kVoices = 16;   // in all
  static constexpr int kSameClip = 3;  // of one clip
  static bool MayStart(int playing, int playingSameClip) {
    return playing < kVoices && playingSameClip < kSameClip;
  }
};

// A sound an output started, as its journal keeps it.
struct StartedSound {
  std::string clip;  // the clip's name
  bool loop = false;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts `clip` from its beginning, once or looping; the output keeps the
  // clip alive while it plays. 0 when nothing could be started (no device,
  // or the voice limit).
  virtual VoiceId Play(const AudioClipPtr& clip, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;

  // The journal of the sounds started, bounded however long the game runs
  // (a window never reads it): the last kJournal of them, oldest first, and
  // how many of each clip were started in all.
  static constexpr size_t kJournal = 512;
  const std::deque<StartedSound>& Journal() const { return journal_; }
  uint64_t StartedCount(const std::string& clip) const;
  uint64_t StartedTotal() const { return total_; }
  // The names of the clips started since the last call, oldest first (at
  // most kJournal of them: the older ones have left the journal).
  std::vector<std::string> TakeStarted();

 protected:
  // Each output calls this for every voice it starts.
  void NoteStarted(const AudioClip& clip, bool loop);

 private:
  std::deque<StartedSound> journal_;
  std::map<std::string, uint64_t, std::less<>> counts_;  // by clip name
  uint64_t total_ = 0;
  uint64_t taken_ = 0;  // total_ at the last TakeStarted
};

// No device: every sound is silence and nothing is ever playing.
class SilentAudio : public AudioOutput {
 public:
  VoiceId Play(const AudioClipPtr&, bool) override { return 0; }
  void Stop(VoiceId) override {}
  bool IsPlaying(VoiceId) const override { return false; }
};

}  // namespace engine
