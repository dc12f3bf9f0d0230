// Audio sources through the headless back-end, which records what plays and
// runs each clip for its own length of game time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

using engine::AudioSource;

namespace {

// The clip is all zero samples at 1000 per second, so its length comes from the sample count
// alone: 0.5 s makes 500 samples.
engine::AudioClipPtr Clip(const char* name, double seconds) {
  return std::make_shared<engine::AudioClip>(
      name, 1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.SetPlatform(&platform); }
  void TearDown() override { scene.SetPlatform(nullptr); }

  AudioSource& AddSource(engine::AudioClipPtr clip, bool playOnStart, bool loop) {
    auto& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.playOnStart = playOnStart;
    source.loop = loop;
    return source;
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) {
      scene.RunFrame();
      platform.Present();
    }
  }

  // Declared before the scene so that it is destroyed after it; TearDown has also detached it by
  // then.
  platform::headless::HeadlessPlatform platform;
  engine::Scene scene;
};

TEST_F(AudioSourceTest, PlaysOnStartForTheClipsLength) {
  AudioSource& source = AddSource(Clip("beep", 0.5), true, false);
  scene.Load();
  Frames(1);
  ASSERT_EQ(platform.Recorder().Journal().size(), 1u);
  EXPECT_EQ(platform.Recorder().Journal()[0].clip, "beep");
  EXPECT_TRUE(source.IsPlaying());
  Frames(30);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndAOneShotDoesNotCount) {
  AudioSource& source = AddSource(Clip("loop", 0.1), false, true);
  scene.Load();
  Frames(3);
  EXPECT_FALSE(source.IsPlaying());  // not on start
  source.PlayOneShot(Clip("click", 1.0));
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  Frames(120);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  ASSERT_EQ(platform.Recorder().Journal().size(), 2u);
  EXPECT_TRUE(platform.Recorder().Journal()[1].loop);
}

TEST_F(AudioSourceTest, PlayRestartsInsteadOfLayering) {
  AudioSource& source = AddSource(Clip("hum", 0.2), false, false);
  scene.Load();
  source.Play();
  Frames(9);  // 0.15 s in
  source.Play();
  Frames(9);  // the first would have ended by now, the second has not
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LeavingTheSceneStopsItsSounds) {
  AudioSource& source = AddSource(Clip("loop", 0.1), false, true);
  scene.Load();
  source.Play();
  // No frame runs before the check, so deactivating the object must stop the sound at once.
  source.Object().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
}

// A silent output plays a clip made on demand by its name and length, and
// never has it synthesized.
TEST_F(AudioSourceTest, AClipMadeOnDemandPlaysSilentlyUnmade) {
  int syntheses = 0;
  auto clip = std::make_shared<engine::AudioClip>("late", 1000, 200, [&] {
    ++syntheses;
    return std::vector<int16_t>(200, 0);
  });
  AudioSource& source = AddSource(clip, true, false);
  scene.Load();
  Frames(6);
  ASSERT_EQ(platform.Recorder().Journal().size(), 1u);
  EXPECT_EQ(platform.Recorder().Journal()[0].clip, "late");
  EXPECT_TRUE(source.IsPlaying());  // 0.2 s long, 0.1 s in
  Frames(7);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(clip->IsMade());
  EXPECT_EQ(syntheses, 0);
  clip->Samples();
  clip->Samples();
  EXPECT_EQ(syntheses, 1);
}

// Without a back-end the scene's own silent output takes the commands: the
// game decides what plays as it would with a device, and nothing is heard.
TEST(AudioSourceWithoutBackEndTest, DecidesAsWithADeviceInSilence) {
  engine::Scene scene;
  auto& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
  source.clip = Clip("beep", 1.0);
  scene.Load();
  scene.RunFrame();
  EXPECT_TRUE(source.IsPlaying());
  source.PlayOneShot(source.clip);
  scene.RunFrame();
  EXPECT_EQ(scene.GetPlatform().Audio().StartedTotal(), 2u);
  for (int k = 0; k < 60; ++k) scene.RunFrame();
  EXPECT_FALSE(source.IsPlaying()) << "a second of game time has passed";
}

// The journal of what started stays the same size however long the game
// runs: the last kJournal sounds, a count of every one, and what a dump
// takes is only what started since the previous take.
TEST_F(AudioSourceTest, TheJournalKeepsTheLastSoundsAndCountsEveryOne) {
  AudioSource& source = AddSource(Clip("tick", 0.0), false, false);
  const engine::AudioClipPtr tock = Clip("tock", 0.0);
  scene.Load();
  const engine::AudioOutput& journal = platform.Recorder();
  constexpr size_t kMany = 3 * engine::AudioOutput::kJournal + 7;
  for (size_t k = 0; k < kMany; ++k) {
    if (k % 2 == 0) source.Play();
    if (k % 2 == 1) source.PlayOneShot(tock);
    Frames(1);
  }
  EXPECT_EQ(journal.Journal().size(), engine::AudioOutput::kJournal);
  EXPECT_EQ(journal.StartedTotal(), kMany);
  EXPECT_EQ(journal.StartedCount("tick"), (kMany + 1) / 2);
  EXPECT_EQ(journal.StartedCount("tock"), kMany / 2);
  EXPECT_EQ(journal.StartedCount("never"), 0u);
  EXPECT_EQ(journal.Journal().back().clip, "tick");  // kMany is odd: the last was a Play
  EXPECT_EQ(journal.Journal().front().clip, "tock");

  const std::vector<std::string> taken = platform.Recorder().TakeStarted();
  ASSERT_EQ(taken.size(), engine::AudioOutput::kJournal) << "the older ones have left";
  EXPECT_EQ(taken.back(), "tick");
  EXPECT_TRUE(platform.Recorder().TakeStarted().empty());
  source.PlayOneShot(tock);
  source.Play();
  Frames(1);
  EXPECT_EQ(platform.Recorder().TakeStarted(), (std::vector<std::string>{"tock", "tick"}));
  EXPECT_EQ(journal.StartedTotal(), kMany + 2);
}

}  // namespace
