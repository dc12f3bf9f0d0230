#pragma once
// The little state that outlives a level and a screen: the player's lives,
// the language of the texts, whether sounds play, and the counter that paces
// interstitial advertisements. A singleton on its own scene object, reached
// through `i`; it lives in memory only, so every run starts from the
// defaults below.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace driftwing {

class StaticData : public engine::Behaviour {
 public:
  enum class ELanguage : int32_t {
    Russian = 0,
    English = 1,
  };

  // The single instance; reads empty once it is destroyed. Optional to its
  // users: a scene built without session data (a test's or a bench's arena)
  // runs them on the defaults below, so each checks `i` where it reads it.
  // One a thread, as the scene's.
  inline static thread_local engine::Ref<StaticData> i;

  bool IsSoundOn = true;  // click sounds and the gameplay loop may start
  int AdvValue = 0;       // interstitial counter: +1 a death, +2 a won level

  void AddLives(int lives) { Lives += lives; }
  int GetLives() const { return Lives; }
  // Does not stop at 0: the session ends the game when a death leaves none.
  void RemoveOneLive() { --Lives; }
  void ResetLives() { Lives = kStartLives; }
  // Russian becomes English; anything else becomes Russian.
  void ChangeLanguage();
  ELanguage GetLanguage() const { return Language; }

  // The language texts are shown in now: the instance's, or English, the
  // language it is created with, while there is none.
  static ELanguage LanguageNow();

  // The first instance becomes `i` and survives scene loads; a second one
  // removes itself.
  void OnCreate() override;
  void HashState(engine::StateHasher& hasher) const override;

 private:
  static constexpr int kStartLives = 5;

  int Lives = kStartLives;
  ELanguage Language = ELanguage::English;
};

}  // namespace driftwing
