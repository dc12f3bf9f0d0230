// Sound through SDL's audio: with SDL's dummy and disk devices (no sound card
// needed), and with no device at all, which must leave the game running in
// silence.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/AudioMixer.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

engine::AudioClipPtr Tone(double seconds, int rate = 22050) {
  return std::make_shared<engine::AudioClip>(
      "tone", rate, std::vector<int16_t>(static_cast<size_t>(seconds * rate), 1000));
}

// Hands the output one command, as a frame's record would.
void Start(engine::AudioOutput& out, engine::VoiceId voice, const engine::AudioClipPtr& clip,
           bool loop) {
  engine::SoundCommand start;
  start.voice = voice;
  start.clip = clip;
  start.loop = loop;
  out.Apply({start}, {1.0f, 1.0f, 1.0f});
}
void Stop(engine::AudioOutput& out, engine::VoiceId voice) {
  engine::SoundCommand stop;
  stop.kind = engine::SoundCommand::Kind::Stop;
  stop.voice = voice;
  out.Apply({stop}, {1.0f, 1.0f, 1.0f});
}

int Warnings(const char* text) {
  int n = 0;
  for (const engine::LogEntry& e : engine::Log::Process().Entries())
    if (e.level == engine::LogLevel::Warning && e.message.find(text) != std::string::npos) ++n;
  return n;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(libraries.Ok()) << libraries.Error();
    engine::Log::Process().Clear();
  }
  void TearDown() override {
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "AUDIODEV"}) unsetenv(name);
  }

  platform::sdl::SdlLibraries libraries{false};
};

TEST_F(SdlAudioTest, NoAudioDeviceLeavesTheGameRunningAfterOneWarning) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform::sdl::SdlPlatform platform(platform::sdl::kDefaultFontPath, true);
  EXPECT_FALSE(platform.Mixer()->HasDevice());

  engine::Scene scene;
  scene.SetPlatform(&platform);
  auto& music = scene.CreateObject("music").AddComponent<engine::AudioSource>();
  music.clip = Tone(1.0);
  music.loop = true;  // plays on start
  scene.Load();
  for (int k = 0; k < 30; ++k) scene.RunFrame();
  music.PlayOneShot(Tone(0.1));
  music.Play();
  scene.RunFrame();

  EXPECT_EQ(scene.FrameCount(), 31u);
  // The game decides what plays as it would with a device; nothing is heard.
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(platform.Audio().StartedTotal(), 3u);
  EXPECT_EQ(Warnings("no audio device"), 1);
  EXPECT_FALSE(engine::Log::Process().Contains(engine::LogLevel::Error, ""));
  scene.SetPlatform(nullptr);
}

// A device that fails to open: one warning of ours and nothing else on the
// terminal, and SDL's audio shut down again (left up, its ALSA driver's
// hot-plug thread probes for devices every 5 s).
TEST_F(SdlAudioTest, ADeviceThatFailsToOpenShutsAudioDownAfterOneWarning) {
  struct Case {
    const char* driver;
    const char* variable;  // what makes the open fail
    const char* value;
  } cases[] = {
      {"disk", "SDL_DISKAUDIOFILE", "/nonexistent-dir/sound.raw"},
      {"alsa", "AUDIODEV", "no-such-pcm"},  // ALSA prints lines of its own for this
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    engine::Log::Process().Clear();
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    setenv(c.variable, c.value, 1);
    ::testing::internal::CaptureStderr();
    {
      platform::sdl::SdlAudio audio;
      EXPECT_FALSE(audio.HasDevice());
      EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Warnings("no audio device"), 1);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    unsetenv(c.variable);
  }
}

// A clip made on demand is synthesized by the first Play of an open device,
// and never by an output without one.
TEST_F(SdlAudioTest, OnlyAnOpenDeviceSynthesizesAClip) {
  struct Case {
    const char* driver;
    bool made;
  } cases[] = {{"dummy", true}, {"no-such-driver", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    auto clip = std::make_shared<engine::AudioClip>(
        "late", 22050, 1000, [] { return std::vector<int16_t>(1000, 1000); });
    platform::sdl::SdlAudio audio;
    EXPECT_FALSE(clip->IsMade());
    Start(audio, 1, clip, false);
    EXPECT_EQ(clip->IsMade(), c.made);
  }
}

// A device opened later (a web page's, at the first tap): nothing of SDL's
// audio is up before, but sounds started meanwhile wait in the mixer and
// go on once it opens; it opens once. Without a device it warns once, at
// the open, and plays nothing from then on.
TEST_F(SdlAudioTest, ADeviceOpenedLaterKeepsTheSoundsStartedBefore) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    platform::sdl::SdlAudio audio(false);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    const engine::VoiceId loop = 1;
    Start(audio, loop, Tone(0.05), true);
    EXPECT_TRUE(audio.IsSounding(loop)) << "waiting in the mixer";
    audio.OpenDevice();
    EXPECT_TRUE(audio.HasDevice());
    EXPECT_TRUE(audio.IsSounding(loop));
    audio.OpenDevice();
    EXPECT_TRUE(audio.HasDevice());
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform::sdl::SdlAudio silent(false);
  EXPECT_EQ(Warnings("no audio device"), 0);
  silent.OpenDevice();
  silent.OpenDevice();
  EXPECT_EQ(Warnings("no audio device"), 1);
  EXPECT_FALSE(silent.HasDevice());
  Start(silent, 9, Tone(0.05), true);
  EXPECT_FALSE(silent.IsSounding(9));
}

TEST_F(SdlAudioTest, TheDummyDevicePlaysLoopsUntilStopped) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::sdl::SdlAudio audio;
  ASSERT_TRUE(audio.HasDevice());
  const engine::VoiceId loop = 1, other = 2, next = 3;
  Start(audio, loop, Tone(0.05), true);
  Start(audio, other, Tone(0.05, 44100), true);
  EXPECT_TRUE(audio.IsSounding(loop));
  Stop(audio, loop);
  EXPECT_FALSE(audio.IsSounding(loop));
  EXPECT_TRUE(audio.IsSounding(other));

  // A new voice may take the stopped one's channel; the old id stays stale.
  Start(audio, next, Tone(0.05), true);
  EXPECT_TRUE(audio.IsSounding(next));
  EXPECT_FALSE(audio.IsSounding(loop));
  Stop(audio, loop);  // stale: must not stop the new voice
  EXPECT_TRUE(audio.IsSounding(next));
  EXPECT_EQ(Warnings(""), 0);
}

// What the device is handed is our mixer's output: through SDL's disk
// driver, which writes it to a file, a tone comes out at its own level times
// the mixer's gain, and after it silence.
TEST_F(SdlAudioTest, TheDeviceGetsTheMixersOutput) {
  const std::string file = ::testing::TempDir() + "driftwing-disk-audio.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    platform::sdl::SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    const engine::VoiceId voice = 1;
    Start(audio, voice, Tone(0.05, 44100), false);
    ASSERT_TRUE(audio.IsSounding(voice));
    for (int waited = 0; audio.IsSounding(voice) && waited < 2000; waited += 10) SDL_Delay(10);
    EXPECT_FALSE(audio.IsSounding(voice));
  }
  std::FILE* raw = std::fopen(file.c_str(), "rb");
  ASSERT_TRUE(raw);
  std::vector<int16_t> samples(44100);
  samples.resize(std::fread(samples.data(), sizeof(int16_t), samples.size(), raw));
  std::fclose(raw);
  std::remove(file.c_str());
  const auto level = static_cast<int16_t>(std::lround(1000 * platform::AudioMixer::kMasterGain));
  EXPECT_EQ(std::count(samples.begin(), samples.end(), level), 2205);
  EXPECT_EQ(std::count(samples.begin(), samples.end(), 0) + 2205,
            static_cast<std::ptrdiff_t>(samples.size()));
}

}  // namespace
