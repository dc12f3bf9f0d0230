#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#ifdef DRIFTWING_HAS_ALSA
#include <alsa/asoundlib.h>
#endif

#include <string>

#include "engine/Log.h"

namespace platform::sdl {
namespace {

#ifdef DRIFTWING_HAS_ALSA
// ALSA prints its own lines for every step of a failed open (eight without a
// sound card); our one warning, with SDL's reason, says all the player needs.
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// Keeps the terminal to our own messages (SDL's ALSA driver shares this
// library, so its handler applies).
void QuietAudioLibraries() {
#ifdef DRIFTWING_HAS_ALSA
  snd_lib_error_set_handler(DropAlsaMessage);
#endif
}

void WarnNoDevice(const char* reason) {
  engine::Log::Process().Warning(std::string("no audio device, the game runs in silence: ") +
                                 reason);
}

// The device's callback, on SDL's audio thread: our mixer fills the whole
// stream (mono, 16-bit, at kSampleRate, as the device was opened).
void MixInto(void* mixer, Uint8* stream, int bytes) {
  static_cast<platform::AudioMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream),
                                                 static_cast<size_t>(bytes) / sizeof(int16_t));
}

}  // namespace

SdlAudio::SdlAudio(bool openNow) : pending_(true) {
  if (openNow) OpenDevice();
}

void SdlAudio::OpenDevice() {
  if (!pending_) return;
  pending_ = false;
  QuietAudioLibraries();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    WarnNoDevice(SDL_GetError());
    return;
  }
  // No allowed changes: SDL converts to the device, and our chunks stay raw.
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  wanted.callback = MixInto;
  wanted.userdata = &mixer_;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    WarnNoDevice(SDL_GetError());
    // Left up, the subsystem would go on probing for devices (ALSA's
    // hot-plug thread, every 5 s) for a game that never plays a sound.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  // What still sounds fades out first: the click of the exit button is heard
  // before the game is gone, and a loop ends without a crack.
  if (mixer_.AnyPlaying()) {
    mixer_.FadeOut(kSampleRate * kFadeOutMilliseconds / 1000);
    for (int waited = 0; mixer_.AnyPlaying() && waited < kFadeOutMilliseconds + 60; waited += 5)
      SDL_Delay(5);
  }
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Start(const engine::SoundCommand& start) {
  // Before the device opens (the page's first tap), voices wait in the mixer.
  if (open_ || pending_) mixer_.Start(start);
}

void SdlAudio::Stop(engine::VoiceId voice) { mixer_.Stop(voice); }

void SdlAudio::SetBusGains(const std::array<float, engine::kAudioBusCount>& gains) {
  mixer_.SetBusGains(gains);
}

void SdlAudio::Pause(bool paused) { mixer_.SetPaused(paused); }

}  // namespace platform::sdl
