#pragma once
// Sound through SDL's audio: the device is opened once at 44.1 kHz mono (SDL
// converts to whatever the device wants), and our own mixer (platform/
// AudioMixer: the voice limit and a limiter) fills its stream. Without a
// device the game runs in silence after one warning, with SDL's audio shut
// down. The device may open later than the output (a web page's, at the
// first tap): sounds started before then play in the mixer, unheard, and
// are heard from where they are once it opens. (No SDL_mixer: the mixing is ours, and its library would bring some
// sixty more shared libraries to load at every start.)

#include <cstdint>

#include "engine/AudioOutput.h"
#include "platform/AudioMixer.h"

namespace platform::sdl {

class SdlAudio : public engine::AudioOutput {
 public:
  // Opens the device now, or (openNow false) at OpenDevice.
  explicit SdlAudio(bool openNow = true);
  ~SdlAudio() override;
  // Opens the device, once; nothing when it is open or has failed.
  void OpenDevice();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool HasDevice() const { return open_; }
  // Whether the mixer still sounds (or, before the device opens, holds) a
  // voice the game started.
  bool IsSounding(engine::VoiceId voice) const { return mixer_.IsPlaying(voice); }
  // Holds every channel (the app is paused or in the background) or lets them go on.
  void Pause(bool paused);

  static constexpr int kSampleRate = 44100;
  // How long sounds still playing take to fade when the audio closes.
  static constexpr int kFadeOutMilliseconds = 150;

 protected:
  void Start(const engine::SoundCommand& start) override;
  void Stop(engine::VoiceId voice) override;
  void SetBusGains(const std::array<float, engine::kAudioBusCount>& gains) override;

 private:
  bool open_ = false;     // the device, and with it SDL's audio subsystem
  bool pending_ = false;  // the device is still to be opened (or tried)
  uint32_t device_ = 0;  // SDL's id of the open device
  AudioMixer mixer_{kSampleRate};
};

}  // namespace platform::sdl
