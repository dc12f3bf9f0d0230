#pragma once

namespace engine {

// The game runs at a fixed rate: every frame is exactly this much game time,
// in a window and headless alike, so per-frame amounts match on every display.
inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

}  // namespace engine
