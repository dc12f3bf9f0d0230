/*
 * Starts and stops a loop on the audio source of its own object, which OnStart must have set up
 * first.
 */
#include "flow/StartGameSoundSource.h"

#include "engine/RequiredLink.h"
#include "engine/SceneObject.h"
#include "flow/StaticData.h"

namespace driftwing {

void StartGameSoundSource::OnCreate() {
  engine::RequireLink(*this, SoundSource(), "AudioSource (same object)");
  engine::RequireLink(*this, Sound, "Sound (set by the scene)");
}

void StartGameSoundSource::OnStart() {
  engine::AudioSource* source = SoundSource();
  source->clip = Sound;
  source->playOnStart = false;
  source->loop = true;
}

void StartGameSoundSource::PlayStartGameSound() {
  engine::AudioSource* source = SoundSource();
  // IsEnabled is tested before the source is used, as the source may be missing when switched off;
  // IsPlaying keeps a repeated call from restarting the loop.
  if (!IsEnabled() || !StaticData::i || !StaticData::i->IsSoundOn || source->IsPlaying()) return;
  source->Play();
}

void StartGameSoundSource::StopStartGameSound() {
  if (!IsEnabled()) return;
  engine::AudioSource* source = SoundSource();
  if (source->IsPlaying()) source->Stop();
}

}  // namespace driftwing
