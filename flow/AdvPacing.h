#pragma once
// How the session paces the interstitial video. Its counter (the session
// data's AdvValue) grows by 1 on every death and by 2 on every won level; at
// a death that takes it past 50 while the interstitial is ready, the counter
// goes back to 0 and the video starts. A won level never starts one. The
// session controller calls these from its per-frame check.

namespace driftwing {

class Adv;

inline constexpr int kAdvValuePerDeath = 1;
inline constexpr int kAdvValuePerWin = 2;
inline constexpr int kAdvValueLimit = 50;  // the interstitial comes above it

// The death path's part: the raise, then TryShowAdv, before the level is
// rebuilt.
void CountDeathForAdv(int& advValue, Adv* adv);
void CountWinForAdv(int& advValue);
// Above the limit with the interstitial ready: the counter becomes 0 and the
// video starts. Otherwise (no Adv included) the counter keeps its value.
void TryShowAdv(int& advValue, Adv* adv);

}  // namespace driftwing
