#pragma once
// The game's click and its sound switch, a singleton reached through `i`:
// it plays the click of menu buttons and the fight's sounds and buzzes (the
// phone's vibrations, which the same switch silences) as the fight's
// FightSoundPlayer, flips the
// session data's sound flag and writes the sound button's caption, and
// forwards to the gameplay loop.

#include <array>
#include <cstddef>
#include <cstdint>

#include "combat/FightSound.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"

namespace driftwing {

class StartGameSoundSource;

class SoundController : public engine::Behaviour, public FightSoundPlayer {
 public:
  // The single instance; reads empty once it is destroyed. Optional to its
  // callers: the fight scene has no sound switch and no click, so each
  // checks `i` where it calls it. One a thread, as the scene's.
  inline static thread_local engine::Ref<SoundController> i;

  // Set in the scene.
  engine::Ref<engine::TextLabel> SoundsButtonText;
  engine::AudioClipPtr ClickSound;
  engine::Ref<driftwing::StartGameSoundSource> StartGameSoundSource;
  // By FightSound; optional: a sound not set is not played.
  std::array<engine::AudioClipPtr, kFightSoundCount> FightSounds;

  // The player's guns sound at most once in this many frames (0.1 s): a fan
  // of guns, each on its own reload, would otherwise rattle.
  static constexpr uint64_t kShotGapFrames = 6;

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
  // The fight's sound for `sound`, when sound is on; nothing else changes.
  // The instance plays the fight's sounds (FightSoundPlayer::Play).
  void PlayFightSound(FightSound sound) override;
  // The platform's vibration for `buzz`, when sound is on (FightSoundPlayer::Buzz).
  void BuzzFight(FightBuzz buzz) override;
  // Sound on becomes off and off on; the caption follows, in the language
  // now. The buses are muted while it is off (a loop already playing goes
  // on, unheard).
  void SetOnOff();
  void PlayStartGameSound();
  void StopStartGameSound();

 private:
  // The sound switch: off, every bus is silent, whatever still sounds.
  void MuteBuses(bool mute);

  uint64_t lastShotFrame = 0;  // the frame after the last shot sounded; 0: none yet
};

}  // namespace driftwing
