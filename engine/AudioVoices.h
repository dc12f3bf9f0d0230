#pragma once
// What sounds, as the game decides it: each voice started, by game time, so
// the decisions are the same on every back-end and with no device at all. A
// clip counts as playing for its own length of game time (a loop until it
// is stopped); the voice limit applies to what plays now. Every start and
// stop becomes a command of the frame's record (FrameRecord::sounds), which
// the scene hands to its platform's output after the frame. Buses have a
// gain each (the sound switch mutes them). Nothing is allocated once the
// voices have peaked.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"

namespace engine {

class AudioVoices {
 public:
  // Starts `clip` from its beginning at game time `now` (seconds); 0 when
  // the voice limit refuses it or there is no clip.
  VoiceId Start(const AudioClipPtr& clip, bool loop, double now, float gain = 1.0f,
                float pan = 0.0f, AudioBus bus = AudioBus::Effects);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice, double now) const;

  void SetBusGain(AudioBus bus, float gain) { busGains_[static_cast<size_t>(bus)] = gain; }
  float BusGain(AudioBus bus) const { return busGains_[static_cast<size_t>(bus)]; }
  const std::array<float, kAudioBusCount>& BusGains() const { return busGains_; }

  // The commands given since the last hand-over (this frame's so far).
  const std::vector<SoundCommand>& Pending() const { return commands_; }
  // Hands over the commands since the last call (swapped with `into`, whose
  // storage comes back for the next frame's).
  void TakeCommands(std::vector<SoundCommand>& into);

 private:
  struct Voice {
    VoiceId id;
    double ends;  // game time; a looping voice never ends by itself
    bool loop;
    const AudioClip* clip;
  };
  bool Sounds(const Voice& voice, double now) const { return voice.loop || now < voice.ends; }

  std::vector<Voice> voices_;  // started and not yet seen to end, in start order
  std::vector<SoundCommand> commands_;
  std::array<float, kAudioBusCount> busGains_{1.0f, 1.0f, 1.0f};
  VoiceId next_ = 1;
};

}  // namespace engine
