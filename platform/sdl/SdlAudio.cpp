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
  engine::Log::Warning(std::string("no audio device, the game runs in silence: ") + reason);
}

// Linear resampling: clips are short and synthesized, so quality is ample.
// Reading the samples synthesizes a clip made on demand.
std::vector<int16_t> Resample(const engine::AudioClip& clip, int rate) {
  const std::vector<int16_t>& samples = clip.Samples();
  if (clip.SampleRate() == rate || clip.SampleRate() <= 0 || samples.empty()) return samples;
  const double step = static_cast<double>(clip.SampleRate()) / rate;
  const size_t count = static_cast<size_t>(static_cast<double>(samples.size()) / step);
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t k = static_cast<size_t>(at);
    const double t = at - static_cast<double>(k);
    const double a = samples[k];
    const double b = k + 1 < samples.size() ? samples[k + 1] : a;
    out[i] = static_cast<int16_t>(a + (b - a) * t);
  }
  return out;
}

}  // namespace

SdlAudio::SdlAudio() {
  QuietAudioLibraries();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    WarnNoDevice(SDL_GetError());
    return;
  }
  // No allowed changes: SDL converts to the device, and our chunks stay raw.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
    WarnNoDevice(Mix_GetError());
    // Left up, the subsystem would go on probing for devices (ALSA's
    // hot-plug thread, every 5 s) for a game that never plays a sound.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  voiceOnChannel_.assign(kChannels, 0);
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  // What still sounds fades out first: the click of the exit button is heard
  // before the game is gone, and a loop ends without a crack.
  if (Mix_Playing(-1) > 0) {
    Mix_FadeOutChannel(-1, kFadeOutMilliseconds);
    for (int waited = 0; Mix_Playing(-1) > 0 && waited < kFadeOutMilliseconds + 20; waited += 5)
      SDL_Delay(5);
  }
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(const engine::AudioClipPtr& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.chunk;
  Chunk entry{clip, Resample(*clip, kSampleRate), nullptr};
  if (entry.samples.empty()) return nullptr;
  Chunk& stored = chunks_[clip.get()] = std::move(entry);
  // The chunk points into `stored.samples`, which the map keeps in place.
  stored.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(stored.samples.data()),
                                   static_cast<Uint32>(stored.samples.size() * sizeof(int16_t)));
  return stored.chunk;
}

engine::VoiceId SdlAudio::Play(const engine::AudioClipPtr& clip, bool loop) {
  if (!open_ || !clip) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: this one is dropped
  const engine::VoiceId id = next_++;
  voiceOnChannel_[channel] = id;
  return id;
}

int SdlAudio::ChannelOf(engine::VoiceId voice) const {
  if (voice == 0) return -1;
  for (int c = 0; c < static_cast<int>(voiceOnChannel_.size()); ++c)
    if (voiceOnChannel_[c] == voice) return c;
  return -1;
}

void SdlAudio::Stop(engine::VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  voiceOnChannel_[channel] = 0;
}

bool SdlAudio::IsPlaying(engine::VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::Pause(bool paused) {
  if (!open_) return;
  paused ? Mix_Pause(-1) : Mix_Resume(-1);
}

}  // namespace platform::sdl
