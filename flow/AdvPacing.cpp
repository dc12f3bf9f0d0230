/*
 * Counts deaths and wins towards the next interstitial video.
 */
#include "flow/AdvPacing.h"

#include "flow/Adv.h"

namespace driftwing {

void CountDeathForAdv(int& advValue, Adv* adv) {
  advValue += kAdvValuePerDeath;
  TryShowAdv(advValue, adv);
}

void CountWinForAdv(int& advValue) { advValue += kAdvValuePerWin; }

void TryShowAdv(int& advValue, Adv* adv) {
  // At 50 nothing shows yet; 51 is the first value that can.
  if (advValue <= kAdvValueLimit || !adv || !adv->IsVideoReady()) return;
  advValue = 0;
  adv->ShowVideo();
}

}  // namespace driftwing
