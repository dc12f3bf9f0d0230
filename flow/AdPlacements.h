#pragma once
// The ad service's placements that the game asks for, by the names the
// service knows them by.

namespace driftwing {

// The video that rewards lives when watched to the end.
inline constexpr const char* kRewardedVideoPlacement = "rewardedVideo";
// The interstitial, shown between levels.
inline constexpr const char* kVideoPlacement = "video";

}  // namespace driftwing
