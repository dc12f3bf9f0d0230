#include "platform/FramePacer.h"

#include <algorithm>
#include <chrono>

#include "engine/Time.h"

namespace platform {
namespace {

// A present that took less than this did not wait for the display.
constexpr int64_t kShortestVsyncPass =
    FramePacer::kNanosPerSecond / engine::kFramesPerSecond / 4;

}  // namespace

void FramePacer::Restart(int64_t nowNanos) {
  start_ = nowNanos;
  next_ = 0;
}

int64_t FramePacer::Deadline(int64_t frame) const {
  return start_ + frame * kNanosPerSecond / engine::kFramesPerSecond;
}

int FramePacer::FramesDue(int64_t nowNanos) {
  if (nowNanos < start_) return 0;
  // Frames 0..last are due by now: the largest k with Deadline(k) <= now.
  const int64_t last = ((nowNanos - start_ + 1) * engine::kFramesPerSecond - 1) / kNanosPerSecond;
  const int64_t due = last + 1 - next_;
  if (due <= 0) return 0;
  const int64_t run = std::min<int64_t>(due, kMaxFramesPerPicture);
  dropped_ += due - run;
  next_ = last + 1;
  return static_cast<int>(run);
}

int64_t FramePacer::SleepNanos(int64_t nowNanos, bool vsync, int64_t passNanos) const {
  if (vsync && passNanos >= kShortestVsyncPass) return 0;
  return std::max<int64_t>(0, NextDeadline() - nowNanos);
}

int64_t SteadyClockNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace platform
