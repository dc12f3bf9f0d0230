#include "flow/SoundController.h"

#include "flow/BilingualText.h"
#include "flow/Singleton.h"
#include "flow/StartGameSoundSource.h"
#include "flow/StaticData.h"
#include "flow/Wiring.h"

namespace driftwing {
namespace {

constexpr BilingualText kSoundOn{"Sounds: ON", "Звуки: Вкл"};
constexpr BilingualText kSoundOff{"Sounds: OFF", "Звуки: Выкл"};

}  // namespace

SoundController::~SoundController() {
  if (i.Get() == this) i.Reset();
}

void SoundController::OnCreate() {
  if (!BecomeTheInstance(i, *this)) return;
  CheckWiring(*this, "SoundController",
              {{"SoundsButtonText", bool(SoundsButtonText)},
               {"ClickSound", bool(ClickSound)},
               {"StartGameSoundSource", bool(StartGameSoundSource)}});
}

void SoundController::OnStart() {
  auto& source = Object().AddComponent<engine::AudioSource>();
  source.clip = ClickSound;
  source.playOnStart = false;
}

void SoundController::PlayClickSound() {
  if (!StaticData::i || !StaticData::i->IsSoundOn) return;
  if (engine::AudioSource* source = Source()) source->PlayOneShot(ClickSound);
}

void SoundController::SetOnOff() {
  if (!StaticData::i) return;
  const bool on = StaticData::i->IsSoundOn = !StaticData::i->IsSoundOn;
  SoundsButtonText->SetText((on ? kSoundOn : kSoundOff).Now());
}

void SoundController::PlayStartGameSound() { StartGameSoundSource->PlayStartGameSound(); }

void SoundController::StopStartGameSound() { StartGameSoundSource->StopStartGameSound(); }

}  // namespace driftwing
