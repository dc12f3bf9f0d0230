#pragma once
// Sound through SDL_mixer: the device is opened once at 44.1 kHz mono (SDL
// converts to whatever the device wants), each clip becomes a mixer chunk the
// first time it plays, and each voice is one mixer channel. Without a device
// the game runs in silence after one warning, with SDL's audio shut down.

#include <SDL_mixer.h>

#include <map>
#include <vector>

#include "engine/AudioOutput.h"

namespace platform::sdl {

class SdlAudio : public engine::AudioOutput {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool HasDevice() const { return open_; }
  engine::VoiceId Play(const engine::AudioClipPtr& clip, bool loop) override;
  void Stop(engine::VoiceId voice) override;
  bool IsPlaying(engine::VoiceId voice) const override;
  // Holds every channel (the app is paused or in the background) or lets them go on.
  void Pause(bool paused);

  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 24;  // voices at once
  // How long sounds still playing take to fade when the audio closes.
  static constexpr int kFadeOutMilliseconds = 150;

 private:
  struct Chunk {
    engine::AudioClipPtr clip;     // keeps the samples' owner alive
    std::vector<int16_t> samples;  // at kSampleRate
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* ChunkFor(const engine::AudioClipPtr& clip);
  int ChannelOf(engine::VoiceId voice) const;

  bool open_ = false;  // the device, and with it SDL's audio subsystem
  std::map<const engine::AudioClip*, Chunk> chunks_;
  std::vector<engine::VoiceId> voiceOnChannel_;
  engine::VoiceId next_ = 1;
};

}  // namespace platform::sdl
