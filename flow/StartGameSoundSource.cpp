#include "flow/StartGameSoundSource.h"

#include "engine/SceneObject.h"
#include "flow/StaticData.h"

namespace driftwing {

void StartGameSoundSource::OnStart() {
  engine::AudioSource* source = SoundSource();
  if (!source) return;
  source->clip = Sound;
  source->playOnStart = false;
  source->loop = true;
}

void StartGameSoundSource::PlayStartGameSound() {
  engine::AudioSource* source = SoundSource();
  if (!StaticData::i || !StaticData::i->IsSoundOn || !Sound || !source || source->IsPlaying())
    return;
  source->Play();
}

void StartGameSoundSource::StopStartGameSound() {
  engine::AudioSource* source = SoundSource();
  if (source && source->IsPlaying()) source->Stop();
}

}  // namespace driftwing
