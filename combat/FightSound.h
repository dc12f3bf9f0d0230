#pragma once
// The fight's sounds and buzzes, named where the fight can reach them: ships,
// guns, the laser and bases make their noise through FightSoundPlayer::Play
// (and the player's ship its buzz through Buzz), and the
// session's sound controller (flow/SoundController), which knows the clips
// and the sound switch, takes the player's part on its creation. While no
// one has (a fight scene without a session), the fight is silent.

#include <cstddef>

namespace driftwing {

// What happens in a fight that makes a sound.
enum class FightSound {
  Shot,           // the player's guns fire (at most one every 0.1 s)
  ShieldHit,      // the player's ship takes a hit and lives
  Hit,            // a hit the player lands that leaves its target alive
  Explosion,      // a ship explodes, the player's or an enemy's
  BaseDestroyed,  // a base explodes
  LevelWon,
  LevelLost,  // the player's ship is lost
};
inline constexpr size_t kFightSoundCount = static_cast<size_t>(FightSound::LevelLost) + 1;

// What in a fight buzzes the device in hand: a short pulse for a hit on the
// player's ship, a long one for its explosion.
enum class FightBuzz { PlayerHit, PlayerExploded };
inline constexpr int kPlayerHitBuzzMs = 40;
inline constexpr int kPlayerExplodedBuzzMs = 300;

class FightSoundPlayer {
 public:
  // The sound, through the player of the moment; none, no sound.
  static void Play(FightSound sound) {
    if (current_) current_->PlayFightSound(sound);
  }
  // The buzz, the same way.
  static void Buzz(FightBuzz buzz) {
    if (current_) current_->BuzzFight(buzz);
  }
  virtual void PlayFightSound(FightSound sound) = 0;
  virtual void BuzzFight(FightBuzz buzz) = 0;

 protected:
  FightSoundPlayer() = default;
  ~FightSoundPlayer() {
    if (current_ == this) current_ = nullptr;
  }
  // This one plays the fight's sounds from now on.
  void TakeThePart() { current_ = this; }

 private:
  inline static thread_local FightSoundPlayer* current_ = nullptr;  // one a thread, as the scene's
};

}  // namespace driftwing
