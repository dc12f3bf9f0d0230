#pragma once
// The game's side of the advertising service (the scene's Ads()): it
// initialises the service before its first frame, remembers which of its two
// placements the service has reported ready (once ready, ready for the rest
// of the run), starts the rewarded video and the interstitial, and grants
// `reward` lives for a rewarded video watched to the end. A failed video
// writes one warning; errors and starts are ignored.

#include <functional>
#include <string>

#include "engine/AdService.h"
#include "flow/AdPlacements.h"

namespace driftwing {

class Adv : public engine::AdListener {
 public:
  Adv();

  std::string videoPlacementId = kVideoPlacement;
  // Lives for one rewarded video watched to the end; the results screen sets
  // it at every showing.
  int reward = 1;

  // What Adv needs of the session, connected by the session controller when
  // it takes the scene's references: adding lives to the player's, and
  // whether the texts are in English (else Russian).
  std::function<void(int lives)> addLives;
  std::function<bool()> isEnglish;

  void OnStart() override;

  bool IsVideoReady() const { return isVideoReady; }
  bool IsRewardedVideoReady() const { return isRewardedVideoReady; }
  // Called by the results screen's ad button.
  void ShowRewardedVideo();
  void ShowVideo();

  void OnAdsReady(const std::string& placementId) override;
  void OnAdsDidFinish(const std::string& placementId, engine::ShowResult result) override;
  void OnAdsDidError(const std::string& /*message*/) override {}
  void OnAdsDidStart(const std::string& /*placementId*/) override {}
  // Which placements are ready, and the reward on offer.
  void HashState(engine::StateHasher& hasher) const override;

 private:
  void Show(const std::string& placementId);

  std::string gameId;  // the build's DRIFTWING_AD_APP_ID
  std::string rewardedPlacementId = kRewardedVideoPlacement;
  bool isRewardedVideoReady = false;
  bool isVideoReady = false;
};

}  // namespace driftwing
