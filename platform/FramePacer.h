#pragma once
// The window's clock: the game runs frames of exactly 1/60 s, and real time
// says how many are due. Frame k is due at start + k/60 s, computed from
// integer nanoseconds so the schedule never drifts. At most
// kMaxFramesPerPicture frames run before a picture is shown; frames late
// beyond that (a stall, a breakpoint) are dropped, not caught up.
// Between pictures the loop sleeps until the next deadline, unless a present
// that waits for vsync has paced it already.

#include <cstdint>

namespace platform {

class FramePacer {
 public:
  static constexpr int kMaxFramesPerPicture = 4;
  static constexpr int64_t kNanosPerSecond = 1'000'000'000;

  explicit FramePacer(int64_t startNanos) { Restart(startNanos); }

  // Starts the schedule afresh: frame 0 is due at `nowNanos` (after a pause,
  // so the paused time is not made up).
  void Restart(int64_t nowNanos);
  // The frames to run now, counted as run; 0 to kMaxFramesPerPicture.
  int FramesDue(int64_t nowNanos);
  // When the next frame is due.
  int64_t NextDeadline() const { return Deadline(next_); }
  // How long the loop sleeps at `nowNanos` before its next pass: until the
  // next deadline, or 0 with `vsync` (presenting waited for the display).
  // A pass (`passNanos`, events to present) under a quarter of a frame did
  // not wait, whatever the renderer reports, so it sleeps as without vsync.
  int64_t SleepNanos(int64_t nowNanos, bool vsync, int64_t passNanos) const;
  // Frames skipped because they were too late.
  int64_t Dropped() const { return dropped_; }

 private:
  int64_t Deadline(int64_t frame) const;

  int64_t start_ = 0;
  int64_t next_ = 0;  // the index of the next frame to run
  int64_t dropped_ = 0;
};

// The steady clock in nanoseconds: the window's clock unless a test gives
// its own.
int64_t SteadyClockNanos();

}  // namespace platform
