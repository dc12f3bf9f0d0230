// What a fight plays, recorded by the headless audio: each event sounds once
// (a shot, a hit on the player's shield, a hit the player lands, an
// explosion, a base destroyed, a level won, a level lost), the guns' rattle is
// thinned, and with the sound switched off nothing sounds at all. Beside
// the sounds, the platform's vibrations: a short one for each hit on the
// player's ship, a long one when it explodes (shot down or rammed), none for
// anything else, and none with the sound switched off.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "combat/Bullet.h"
#include "combat/FightNames.h"
#include "combat/Ship.h"
#include "combat/ShipFire.h"
#include "controls/PlayerInput.h"
#include "drive/Bot.h"
#include "engine/Contact.h"
#include "engine/Scene.h"
#include "flow/GameController.h"
#include "flow/SoundController.h"
#include "flow/StaticData.h"
#include "levels/Base.h"
#include "levels/LevelsData.h"
#include "platform/AudioMixer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessRun.h"
#include "scene/MainScene.h"
#include "upgrades/Loadout.h"

namespace {

using Names = std::vector<std::string>;

// Level 100 (a base and six ships), started and run a few frames with the
// sound switched off, so that no sound and no gun's rattle is under way.
// With `quiet`, every gun then holds its fire and the projectiles in flight
// are gone, so that a frame brings only what a case makes happen.
class Fight {
 public:
  explicit Fight(bool quiet) {
    driftwing::LevelsData::DropLevel();
    driftwing::BuildMainScene(scene, {}, 100);
    platform::headless::RunHeadless(scene, 1, &platform);
    driftwing::StaticData::i->IsSoundOn = false;
    platform::headless::RunHeadless(scene, 30, &platform);
    platform.Recorder().TakeStarted();
    platform.TakeVibrations();
    if (!quiet) return;
    for (driftwing::ShipFire* gun : scene.FindAll<driftwing::ShipFire>()) gun->SetEnabled(false);
    engine::SceneObject& bullets = *scene.Find(driftwing::kBulletsContainerName);
    for (size_t k = 0; k < bullets.ChildCount(); ++k) bullets.Child(k).SetActive(false);
  }
  ~Fight() {
    scene.SetPlatform(nullptr);
    driftwing::LevelsData::DropLevel();
  }
  // The sounds started since the last look: those the frames run since have
  // handed to the output, then those of the frame under way.
  Names Started() {
    Names names = platform.Recorder().TakeStarted();
    for (const engine::SoundCommand& c : scene.Audio().Pending())
      if (c.kind == engine::SoundCommand::Kind::Start) names.push_back(c.clip->Name());
    return names;
  }

  driftwing::Ship& PlayerShip() { return *driftwing::GameController::i->GetPlayer()->ship; }
  engine::SceneObject& Enemy(size_t k) { return scene.Find("EnemiesContainer")->Child(k); }
  driftwing::Base& TheBase() { return *Enemy(0).GetComponent<driftwing::Base>(); }
  // An enemy ship that neither evades nor dies of one hit.
  driftwing::Ship& EnemyShip() {
    driftwing::Ship& ship = *Enemy(1).GetComponent<driftwing::Ship>();
    ship.evasion = 0;
    ship.shield = 1000;
    return ship;
  }
  driftwing::ShipFire& PlayerGun() {
    for (driftwing::ShipFire* gun : scene.FindAll<driftwing::ShipFire>())
      if (gun->isPlayers) return *gun;
    ADD_FAILURE() << "the player has no gun";
    return *scene.FindAll<driftwing::ShipFire>().front();
  }
  // One of the player's bullets touching `target`.
  void PlayerBulletHits(engine::Behaviour& target) {
    engine::SceneObject& bullet = PlayerGun().InstantiateBullet(0);
    target.OnContact2D({nullptr, &bullet, driftwing::kProjectileLayer});
  }

  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
};

using Buzzes = std::vector<int>;
constexpr int kHit = driftwing::kPlayerHitBuzzMs, kExploded = driftwing::kPlayerExplodedBuzzMs;

struct EventCase {
  const char* name;
  void (*happen)(Fight&);
  Names sounds;                      // with the sound on
  void (*before)(Fight&) = nullptr;  // with the sound off
  Buzzes buzzes = {};                // with the sound on, in milliseconds
};

// A contact with the enemies' ships' crash layer.
void Rams(driftwing::Ship& ship) { ship.OnContact2D({nullptr, nullptr, driftwing::kCrashLayer}); }

// The frame that finds the level over, after the frame that ended it.
void TwoFrames(Fight& f) { platform::headless::RunHeadless(f.scene, 2, &f.platform); }

const EventCase kEvents[] = {
    {"a volley of the player's", [](Fight& f) { f.PlayerGun().Fire(); }, {"shot"}},
    {"a hit on the player's shield",
     [](Fight& f) { f.PlayerShip().TakeDmg(1, false); },
     {"shield-hit"},
     nullptr,
     {kHit}},
    {"the hit that empties the player's shield",
     [](Fight& f) { f.PlayerShip().TakeDmg(static_cast<int>(f.PlayerShip().shield) + 5, false); },
     {"shield-hit"},
     nullptr,
     {kHit}},
    {"the player's last hit",
     [](Fight& f) {
       f.PlayerShip().shield = 0;
       f.PlayerShip().TakeDmg(5, false);
     },
     {"explosion"},
     nullptr,
     {kExploded}},
    {"a deadly hit the player's shield holds",
     [](Fight& f) { f.PlayerShip().TakeDmg(1, true); },
     {"shield-hit"},
     nullptr,
     {kHit}},
    {"the player's ship rams an enemy, its shield full",
     [](Fight& f) { Rams(f.PlayerShip()); },
     {"explosion"},
     nullptr,
     {kExploded}},
    {"a hit the player lands on a ship",
     [](Fight& f) { f.PlayerBulletHits(f.EnemyShip()); },
     {"hit"}},
    {"a hit the player lands on a base",
     [](Fight& f) { f.PlayerBulletHits(f.TheBase()); },
     {"hit"}},
    {"an enemy ship explodes",
     [](Fight& f) {
       driftwing::Ship& ship = f.EnemyShip();
       ship.shield = 0;
       ship.TakeDmg(1, true);
     },
     {"explosion"}},
    {"a base destroyed", [](Fight& f) { f.TheBase().TakeDmg(1000000, false); }, {"base-destroyed"}},
    {"a level won",
     TwoFrames,
     {"level-won"},
     [](Fight& f) {
       engine::SceneObject& enemies = *f.scene.Find("EnemiesContainer");
       for (size_t k = 0; k < enemies.ChildCount(); ++k) enemies.Child(k).Destroy();
     }},
    {"a level lost",
     TwoFrames,
     {"level-lost"},
     [](Fight& f) {
       f.PlayerShip().shield = 0;
       f.PlayerShip().TakeDmg(1, true);
     }},
};

TEST(FightSoundsTest, EachEventSoundsAndBuzzesOnceAndNeverWithTheSoundOff) {
  for (const EventCase& c : kEvents) {
    for (bool on : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (on ? ", sound on" : ", sound off"));
      Fight fight(true);
      if (c.before) c.before(fight);
      driftwing::StaticData::i->IsSoundOn = on;
      c.happen(fight);
      EXPECT_EQ(fight.Started(), on ? c.sounds : Names{});
      EXPECT_EQ(fight.platform.TakeVibrations(), on ? c.buzzes : Buzzes{});
    }
  }
}

// A volley every frame, as many guns on their own reloads would fire: the
// shot sounds on the first frame and then once in each gap.
TEST(FightSoundsTest, ShotsAreThinnedToOneInEachGap) {
  Fight fight(true);
  driftwing::StaticData::i->IsSoundOn = true;
  constexpr auto kGap = static_cast<int>(driftwing::SoundController::kShotGapFrames);
  Names heard;
  for (int frame = 0; frame < 2 * kGap + 1; ++frame) {
    fight.PlayerGun().Fire();
    fight.PlayerGun().Fire();  // a second gun in the same frame
    const Names now = fight.Started();
    heard.push_back(now.empty() ? "-" : now.front());
    EXPECT_LE(now.size(), 1u) << frame;
    platform::headless::RunHeadless(fight.scene, 1, &fight.platform);
    fight.platform.Recorder().TakeStarted();  // what the frame itself played
  }
  Names expected(2 * kGap + 1, "-");
  expected[0] = expected[kGap] = expected[2 * kGap] = "shot";
  EXPECT_EQ(heard, expected);
}

// The heaviest fight, level 100 with every upgrade at its last level and
// the bot at the controls, heard through the device's mixer: the output
// never clips, and the limiter never has to duck the loop by more than half.
TEST(FightSoundsTest, TheHeaviestFightNeverClips) {
  driftwing::Loadout loadout;
  ASSERT_EQ(driftwing::ParseLoadout(std::nullopt, {"all=max"}, loadout), "");
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    platform::AudioMixer mixer(44100);
    platform::headless::HeadlessPlatform platform;
    platform.Recorder().RenderInto(&mixer);
    driftwing::Bot bot;
    engine::Scene scene;
    scene.Random().Seed(seed);
    scene.SetInputSource(&bot);
    driftwing::LevelsData::DropLevel();
    engine::FrameGate& gate = driftwing::BuildMainScene(scene, loadout, 100);
    platform::headless::RunHeadless(scene, 60 * 60, &platform, &gate);
    const engine::AudioOutput& journal = platform.Recorder();
    const uint64_t fightSounds =
        journal.StartedTotal() - journal.StartedCount("game-loop") - journal.StartedCount("click");
    std::printf(
        "seed %llu: %llu sounds; peak before the limiter %.1f dBFS, out %.2f dBFS; "
        "lowest gain %.2f (%.1f dB)\n",
        static_cast<unsigned long long>(seed), static_cast<unsigned long long>(fightSounds),
        20 * std::log10(mixer.PeakBeforeLimiter()), 20 * std::log10(mixer.PeakOut()),
        mixer.LowestGain(), 20 * std::log10(mixer.LowestGain()));
    EXPECT_GT(fightSounds, 100u);
    EXPECT_LE(mixer.PeakOut(), platform::AudioMixer::kCeiling + 1e-4f);
    EXPECT_GE(mixer.LowestGain(), 0.5f);
    scene.SetPlatform(nullptr);
  }
  driftwing::LevelsData::DropLevel();
}

}  // namespace
