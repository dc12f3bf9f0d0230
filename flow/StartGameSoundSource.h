#pragma once
// The sound loop of gameplay, on an object with an audio source: it starts
// when gameplay is shown (if sound is on and it is not playing already) and
// stops when the level ends.

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/SceneObject.h"

namespace driftwing {

class StartGameSoundSource : public engine::Behaviour {
 public:
  engine::AudioClipPtr Sound;  // set in the scene

  // The first audio source on its own object.
  engine::AudioSource* SoundSource() const { return Object().GetComponent<engine::AudioSource>(); }

  // Checks the source and the clip, which it requires.
  void OnCreate() override;
  // The source takes the clip, looping, not played on start.
  void OnStart() override;

  // Both do nothing while switched off (wired wrong, reported on creation).
  void PlayStartGameSound();
  void StopStartGameSound();
};

}  // namespace driftwing
