// The window's clock: how many fixed 1/60 s frames real time asks for.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/FramePacer.h"

using platform::FramePacer;

namespace {

constexpr int64_t kSecond = FramePacer::kNanosPerSecond;

// Frames run over ten seconds of pictures shown every `interval` ns, the
// last one at exactly ten seconds.
int64_t FramesInTenSeconds(int64_t interval, int& most) {
  FramePacer pacer(0);
  int64_t total = 0;
  most = 0;
  for (int64_t now = 0;; now += interval) {
    now = std::min(now, 10 * kSecond);
    const int due = pacer.FramesDue(now);
    most = std::max(most, due);
    total += due;
    if (now == 10 * kSecond) return total;
  }
}

TEST(FramePacerTest, RunsSixtyFramesASecondWhateverTheDisplay) {
  struct Case {
    const char* display;
    int64_t interval;
    int most;  // frames per picture at most
  } cases[] = {
      {"60 Hz", kSecond / 60, 1}, {"144 Hz", kSecond / 144, 1}, {"30 Hz", kSecond / 30, 2},
      {"20 Hz", kSecond / 20, 3}, {"15 Hz", kSecond / 15, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    int most = 0;
    EXPECT_EQ(FramesInTenSeconds(c.interval, most), 601);  // frames 0 to 600
    EXPECT_EQ(most, c.most);
  }
}

TEST(FramePacerTest, LongRunsDoNotDrift) {
  FramePacer pacer(0);
  int64_t total = 0;
  for (int64_t now = 0; now < 3600 * kSecond; now += kSecond / 60) total += pacer.FramesDue(now);
  EXPECT_EQ(total, 3600 * 60);
}

TEST(FramePacerTest, AStallRunsFourFramesAndDropsTheRest) {
  FramePacer pacer(0);
  EXPECT_EQ(pacer.FramesDue(0), 1);
  EXPECT_EQ(pacer.FramesDue(kSecond), 4);  // 60 were due
  EXPECT_EQ(pacer.Dropped(), 56);
  EXPECT_EQ(pacer.FramesDue(kSecond + kSecond / 120), 0);  // not caught up later
  EXPECT_EQ(pacer.FramesDue(kSecond + kSecond / 60), 1);
}

TEST(FramePacerTest, RestartAfterAPauseMakesNothingUp) {
  FramePacer pacer(0);
  pacer.FramesDue(0);
  pacer.Restart(10 * kSecond);
  EXPECT_EQ(pacer.FramesDue(10 * kSecond), 1);
  EXPECT_EQ(pacer.Dropped(), 0);
  EXPECT_EQ(pacer.NextDeadline(), 10 * kSecond + kSecond / 60);
}

// A renderer that reports vsync but returns from presenting at once would
// make the loop spin; the pass's length tells the two apart.
TEST(FramePacerTest, SleepsUntilTheNextFrameUnlessVsyncWaited) {
  constexpr int64_t kFrame = kSecond / 60;
  struct Case {
    const char* what;
    bool vsync;
    int64_t pass;  // how long the pass took
    int64_t now;
    int64_t sleep;
  } cases[] = {
      {"no vsync: until the next deadline", false, kFrame, kFrame / 2, kFrame - kFrame / 2},
      {"no vsync, late: at once", false, 0, 2 * kFrame, 0},
      {"vsync that waited a whole frame", true, kFrame, kFrame / 2, 0},
      {"vsync at 144 Hz", true, kSecond / 144, kFrame / 2, 0},
      {"vsync reported, present did not wait", true, kFrame / 10, kFrame / 10,
       kFrame - kFrame / 10},
      {"just under a quarter of a frame", true, kFrame / 4 - 1, 0, kFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer pacer(0);
    pacer.FramesDue(0);  // frame 0 run; frame 1 is due at kFrame
    EXPECT_EQ(pacer.SleepNanos(c.now, c.vsync, c.pass), c.sleep);
  }
}

}  // namespace
