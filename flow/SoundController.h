#pragma once
// The game's click and its sound switch, a singleton reached through `i`:
// it plays the click of menu buttons, flips the session data's sound flag
// and writes the sound button's caption, and forwards to the gameplay loop.

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"

namespace driftwing {

class StartGameSoundSource;

class SoundController : public engine::Behaviour {
 public:
  // The single instance; reads empty once it is destroyed. Optional to its
  // callers: the fight scene has no sound switch and no click, so each
  // checks `i` where it calls it.
  inline static engine::Ref<SoundController> i;

  // Set in the scene.
  engine::Ref<engine::TextLabel> SoundsButtonText;
  engine::AudioClipPtr ClickSound;
  engine::Ref<driftwing::StartGameSoundSource> StartGameSoundSource;

  // The first audio source on its own object (added before its first frame).
  engine::AudioSource* Source() const { return Object().GetComponent<engine::AudioSource>(); }

  ~SoundController() override;
  // The first instance becomes `i` and survives scene loads, and checks the
  // links set in the scene; a second one removes itself.
  void OnCreate() override;
  // Adds the click's audio source.
  void OnStart() override;

  // The click, over any click still sounding, when sound is on.
  void PlayClickSound();
  // Sound on becomes off and off on; the caption follows, in the language
  // now. A loop already playing goes on.
  void SetOnOff();
  void PlayStartGameSound();
  void StopStartGameSound();
};

}  // namespace driftwing
