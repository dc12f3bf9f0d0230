/*
 * Turns a component's play and stop calls into voices of the scene's AudioVoices, keeping their
 * ids to stop them later.
 */
#include "engine/AudioSource.h"

#include "engine/Scene.h"

namespace engine {

AudioVoices& AudioSource::Voices() const { return GetScene().Audio(); }

double AudioSource::Now() const { return GetScene().AudioTime(); }

void AudioSource::Play() {
  AudioVoices& voices = Voices();
  // Stopped first, so the old voice does not count against the limit when its replacement asks to
  // start.
  if (main_ != 0) voices.Stop(main_);
  main_ = clip ? voices.Start(clip, loop, Now(), gain, pan, bus) : 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& once) {
  if (!once) return;
  AudioVoices& voices = Voices();
  const double now = Now();
  // Ended one-shots are forgotten here, so the list does not grow with every sound ever played.
  std::erase_if(oneShots_, [&](VoiceId v) { return !voices.IsPlaying(v, now); });
  if (VoiceId v = voices.Start(once, false, now, gain, pan, bus); v != 0) oneShots_.push_back(v);
}

void AudioSource::Stop() {
  AudioVoices& voices = Voices();
  if (main_ != 0) voices.Stop(main_);
  main_ = 0;
  for (VoiceId v : oneShots_) voices.Stop(v);
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const { return main_ != 0 && Voices().IsPlaying(main_, Now()); }

void AudioSource::OnStart() {
  if (playOnStart) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
