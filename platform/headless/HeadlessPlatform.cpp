/*
 * Sound advances by fixed game time per presented frame, not real time.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/Time.h"

namespace platform::headless {

void HeadlessPlatform::Present() {
  audio_.Advance(1.0 / engine::kFramesPerSecond);
}

}  // namespace platform::headless
