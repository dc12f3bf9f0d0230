/*
 * Plays one-shot sounds on its own audio source and passes the gameplay loop on to another
 * component. Clicks, fight sounds and buzzes read the session data's flag on each call, so a flip
 * counts from the next call. SetOnOff also sets the bus gains, which reach sounds already playing.
 * Without session data these calls do nothing.
 */
#include "flow/SoundController.h"

#include "engine/Platform.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "flow/BilingualText.h"
#include "flow/Singleton.h"
#include "flow/StartGameSoundSource.h"
#include "flow/StaticData.h"

namespace driftwing {
namespace {

constexpr BilingualText kSoundOn{"Sounds: ON", "Звуки: Вкл"};
constexpr BilingualText kSoundOff{"Sounds: OFF", "Звуки: Выкл"};

}  // namespace

SoundController::~SoundController() {
  // A duplicate is destroyed too; without this test it would empty the reference to the first
  // instance.
  if (i.Get() == this) i.Reset();
}

void SoundController::OnCreate() {
  // A duplicate stops here, before TakeThePart and the link checks, as its removal has already
  // been asked for.
  if (!BecomeTheInstance(i, *this)) return;
  TakeThePart();
  engine::RequireLink(*this, SoundsButtonText, "SoundsButtonText (set by the scene)");
  engine::RequireLink(*this, ClickSound, "ClickSound (set by the scene)");
  engine::RequireLink(*this, StartGameSoundSource, "StartGameSoundSource (set by the scene)");
}

void SoundController::OnStart() {
  auto& source = Object().AddComponent<engine::AudioSource>();
  source.clip = ClickSound;
  source.playOnStart = false;
  source.bus = engine::AudioBus::Interface;
  // The flag may already be off by now, so the gains are set to match it.
  if (StaticData::i) MuteBuses(!StaticData::i->IsSoundOn);
}

void SoundController::MuteBuses(bool mute) {
  for (engine::AudioBus bus :
       {engine::AudioBus::Effects, engine::AudioBus::Music, engine::AudioBus::Interface})
    GetScene().Audio().SetBusGain(bus, mute ? 0.0f : 1.0f);
}

void SoundController::PlayClickSound() {
  if (!StaticData::i || !StaticData::i->IsSoundOn) return;
  if (engine::AudioSource* source = Source()) source->PlayOneShot(ClickSound);
}

void SoundController::PlayFightSound(FightSound sound) {
  if (!IsEnabled() || !StaticData::i || !StaticData::i->IsSoundOn) return;
  const engine::AudioClipPtr& clip = FightSounds[static_cast<size_t>(sound)];
  engine::AudioSource* source = Source();
  if (!clip || !source) return;
  if (sound == FightSound::Shot) {
    // Counting from 1 keeps 0 free for "none yet". A shot at frame count 10 stores 11; counts 11
    // to 15 stay silent, and count 16 gives 17 = 11 + 6 and sounds.
    const uint64_t frame = GetScene().FrameCount() + 1;
    if (lastShotFrame != 0 && frame < lastShotFrame + kShotGapFrames) return;
    // Silenced shots do not move the mark, so steady fire keeps sounding.
    lastShotFrame = frame;
  }
  source->PlayOneShot(clip, engine::AudioBus::Effects);
}

void SoundController::BuzzFight(FightBuzz buzz) {
  if (!IsEnabled() || !StaticData::i || !StaticData::i->IsSoundOn) return;
  GetScene().GetPlatform().Vibrate(buzz == FightBuzz::PlayerHit ? kPlayerHitBuzzMs
                                                                : kPlayerExplodedBuzzMs);
}

void SoundController::SetOnOff() {
  if (!IsEnabled() || !StaticData::i) return;  // switched off: wired wrong, reported on creation
  const bool on = StaticData::i->IsSoundOn = !StaticData::i->IsSoundOn;
  MuteBuses(!on);
  SoundsButtonText->SetText((on ? kSoundOn : kSoundOff).Now());
}

void SoundController::PlayStartGameSound() {
  if (IsEnabled()) StartGameSoundSource->PlayStartGameSound();
}

void SoundController::StopStartGameSound() {
  if (IsEnabled()) StartGameSoundSource->StopStartGameSound();
}

}  // namespace driftwing
