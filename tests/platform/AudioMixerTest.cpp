// Our mixer: the voice limit, loops, stopping and pausing, and a limiter
// that keeps any pile of loud voices under its ceiling.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/AudioMixer.h"

namespace {

using platform::AudioMixer;

engine::AudioClipPtr Clip(const char* name, size_t length, int16_t level) {
  return std::make_shared<engine::AudioClip>(name, 1000, std::vector<int16_t>(length, level));
}

std::vector<int16_t> Mix(AudioMixer& mixer, size_t count) {
  std::vector<int16_t> out(count);
  mixer.Mix(out.data(), out.size());
  return out;
}

TEST(AudioMixerTest, TheVoiceLimitRefusesTheSurplus) {
  AudioMixer mixer(1000);
  const engine::AudioClipPtr same = Clip("same", 100, 100);
  for (int k = 0; k < engine::VoiceLimit::kSameClip; ++k) EXPECT_NE(mixer.Start(same, false), 0u);
  EXPECT_EQ(mixer.Start(same, false), 0u) << "one clip too many";
  std::vector<engine::AudioClipPtr> others;
  for (int k = engine::VoiceLimit::kSameClip; k < engine::VoiceLimit::kVoices; ++k) {
    others.push_back(Clip("other", 100, 100));
    EXPECT_NE(mixer.Start(others.back(), false), 0u) << k;
  }
  EXPECT_EQ(mixer.Start(Clip("late", 100, 100), false), 0u) << "one voice too many";
  // Once they have played out, there is room again.
  Mix(mixer, 100);
  EXPECT_FALSE(mixer.AnyPlaying());
  EXPECT_NE(mixer.Start(same, false), 0u);
}

TEST(AudioMixerTest, VoicesEndLoopStopAndPause) {
  AudioMixer mixer(1000);
  const engine::VoiceId once = mixer.Start(Clip("once", 3, 1000), false);
  const engine::VoiceId loop = mixer.Start(Clip("loop", 2, 2000), true);
  const float gain = AudioMixer::kMasterGain;
  const auto at = [&](float v) { return static_cast<int16_t>(std::lround(v * gain)); };
  EXPECT_EQ(Mix(mixer, 5),
            (std::vector<int16_t>{at(3000), at(3000), at(3000), at(2000), at(2000)}));
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(loop));
  mixer.SetPaused(true);
  EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{0, 0}));
  EXPECT_TRUE(mixer.IsPlaying(loop));
  mixer.SetPaused(false);
  mixer.Stop(loop);
  EXPECT_FALSE(mixer.IsPlaying(loop));
  EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{0, 0}));
}

// Every voice at full scale at once, over a quiet loop: the output stays
// under the ceiling, and once the burst is over the loop comes back to its
// own level.
TEST(AudioMixerTest, TheLimiterHoldsAPileOfLoudVoicesUnderItsCeiling) {
  AudioMixer mixer(1000);
  mixer.Start(Clip("loop", 10, 3000), true);
  std::vector<engine::AudioClipPtr> loud;
  for (int k = 1; k < engine::VoiceLimit::kVoices; ++k) {
    loud.push_back(Clip("loud", 200, 32767));
    ASSERT_NE(mixer.Start(loud.back(), false), 0u);
  }
  Mix(mixer, 200);
  EXPECT_GT(mixer.PeakBeforeLimiter(), 10.0f);
  EXPECT_LE(mixer.PeakOut(), AudioMixer::kCeiling + 1e-4f);
  EXPECT_LT(mixer.LowestGain(), 0.1f);
  const std::vector<int16_t> after = Mix(mixer, 2000);  // ten release times
  EXPECT_NEAR(after.back(), 3000 * AudioMixer::kMasterGain, 5);
}

// A frame's commands: each voice at its own gain on its bus, and a bus's
// gain over every voice on it (the sound switch's mute).
TEST(AudioMixerTest, VoicesSoundAtTheirGainTimesTheirBus) {
  AudioMixer mixer(1000);
  engine::SoundCommand music;
  music.voice = 7;
  music.clip = Clip("loop", 10, 10000);
  music.loop = true;
  music.gain = 0.5f;
  music.bus = engine::AudioBus::Music;
  ASSERT_TRUE(mixer.Start(music));
  EXPECT_TRUE(mixer.IsPlaying(7)) << "under the game's own id";
  EXPECT_NEAR(Mix(mixer, 1)[0], 5000 * AudioMixer::kMasterGain, 1);
  mixer.SetBusGains({1.0f, 0.0f, 1.0f});
  EXPECT_EQ(Mix(mixer, 1)[0], 0) << "the music bus muted";
  mixer.SetBusGains({1.0f, 1.0f, 1.0f});
  EXPECT_NEAR(Mix(mixer, 1)[0], 5000 * AudioMixer::kMasterGain, 1);
}

TEST(AudioMixerTest, FadingOutEndsEveryVoiceWithoutAJump) {
  AudioMixer mixer(1000);
  mixer.Start(Clip("loop", 10, 10000), true);
  mixer.FadeOut(4);
  const std::vector<int16_t> out = Mix(mixer, 6);
  for (size_t k = 1; k < 4; ++k) EXPECT_LT(out[k], out[k - 1]) << k;
  EXPECT_EQ(out[4], 0);
  EXPECT_FALSE(mixer.AnyPlaying());
}

}  // namespace
