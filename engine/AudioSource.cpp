/*
 * Plays one main sound, replaced by each Play, and any number of overlapping one-shots, keeping
 * their voice ids so that Stop or disabling can silence them all.
 */
#include "engine/AudioSource.h"

#include "engine/Platform.h"
#include "engine/Scene.h"

namespace engine {

AudioOutput& AudioSource::Output() const { return GetScene().GetPlatform().Audio(); }

void AudioSource::Play() {
  AudioOutput& out = Output();
  if (main_ != 0) out.Stop(main_);
  main_ = clip ? out.Play(clip, loop) : 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& once) {
  if (!once) return;
  AudioOutput& out = Output();
  // Ids of finished voices are dropped here, or the list would grow with every one-shot until the
  // next Stop.
  std::erase_if(oneShots_, [&](VoiceId v) { return !out.IsPlaying(v); });
  if (VoiceId v = out.Play(once, false); v != 0) oneShots_.push_back(v);
}

void AudioSource::Stop() {
  AudioOutput& out = Output();
  if (main_ != 0) out.Stop(main_);
  main_ = 0;
  for (VoiceId v : oneShots_) out.Stop(v);
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const { return main_ != 0 && Output().IsPlaying(main_); }

void AudioSource::OnStart() {
  if (playOnStart) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
