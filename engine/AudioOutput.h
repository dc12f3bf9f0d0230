#pragma once
// Where a frame's sounds go: the back-end's mixer (or silence). The engine
// decides what plays (AudioVoices, by game time and the voice limit) and
// writes each start and stop into the frame's record as a command; after
// the frame the scene hands the commands to its platform's output, which
// only carries them out. The same decisions on every back-end, with or
// without a device, so a window's game and its headless replay agree.

#include <array>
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

// The mixing buses: a sound's kind, each with its own gain (the sound switch
// mutes them all).
enum class AudioBus : uint8_t { Effects, Music, Interface };
inline constexpr size_t kAudioBusCount = 3;

// One thing for the output to do: start a voice (a clip from its beginning,
// once or looping, at a gain and a pan from -1, left, to 1, right) or stop one.
struct SoundCommand {
  enum class Kind : uint8_t { Start, Stop };
  Kind kind = Kind::Start;
  VoiceId voice = 0;
  AudioClipPtr clip;  // Start: kept alive by the output while it plays
  bool loop = false;
  float gain = 1.0f;
  float pan = 0.0f;
  AudioBus bus = AudioBus::Effects;
};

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
  // A frame's commands, in order, and each bus's gain from then on: noted
  // in the journal, then carried out by the back-end.
  void Apply(const std::vector<SoundCommand>& commands,
             const std::array<float, kAudioBusCount>& busGains);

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
  virtual void Start(const SoundCommand& start) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetBusGains(const std::array<float, kAudioBusCount>& gains) = 0;

 private:
  void NoteStarted(const AudioClip& clip, bool loop);

  std::deque<StartedSound> journal_;
  std::map<std::string, uint64_t, std::less<>> counts_;  // by clip name
  uint64_t total_ = 0;
  uint64_t taken_ = 0;  // total_ at the last TakeStarted
};

// No device: every sound is silence (the journal still notes them).
class SilentAudio : public AudioOutput {
 protected:
  void Start(const SoundCommand&) override {}
  void Stop(VoiceId) override {}
  void SetBusGains(const std::array<float, kAudioBusCount>&) override {}
};

}  // namespace engine
