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

}  // namespace
