/*
 * Connects the scene's ad service to the game's lives. OnStart registers this object as a
 * listener, the service's reports then raise the ready flags, and a finished rewarded video passes
 * the reward to the addLives callback. Showing a video needs only a service: the ready flags are
 * for callers to ask about and are not checked here.
 */
#include "flow/Adv.h"

#include "engine/Scene.h"
#include "engine/StateHasher.h"

namespace driftwing {
namespace {

// A build setting (CMake's DRIFTWING_AD_APP_ID); never logged.
constexpr const char* kGameId = DRIFTWING_AD_APP_ID;

// The texts a video shown inside the game carries, in each language.
struct CaptionTexts {
  const char* title;
  const char* skip;
  const char* remaining;  // "{0}": whole seconds left
};
constexpr CaptionTexts kEnglishCaptions{"Advertisement", "Skip", "{0} s left"};
constexpr CaptionTexts kRussianCaptions{"Реклама", "Пропустить", "Осталось {0} с"};

}  // namespace

Adv::Adv() : gameId(kGameId) {}

void Adv::OnStart() {
  engine::AdService* ads = GetScene().Ads();
  if (!ads) return;  // a scene without a service: no video is ever ready
  // Listening starts before Initialize, so a placement reported ready during that call is not
  // missed.
  ads->AddListener(*this);
  ads->Initialize(gameId, false);
}

void Adv::ShowRewardedVideo() { Show(rewardedPlacementId); }

void Adv::ShowVideo() { Show(videoPlacementId); }

void Adv::Show(const std::string& placementId) {
  // The callback is tested first because calling an empty std::function throws; unconnected means
  // Russian captions.
  const CaptionTexts& texts = isEnglish && isEnglish() ? kEnglishCaptions : kRussianCaptions;
  engine::AdService* ads = GetScene().Ads();
  if (!ads) {
    GetScene().Log().Warning("Adv: no ad service to show " + placementId);
    return;
  }
  ads->SetCaptions({texts.title, texts.skip, texts.remaining});
  ads->Show(placementId);
}

void Adv::OnAdsReady(const std::string& placementId) {
  if (placementId == rewardedPlacementId) isRewardedVideoReady = true;
  if (placementId == videoPlacementId) isVideoReady = true;
}

void Adv::OnAdsDidFinish(const std::string& placementId, engine::ShowResult result) {
  if (result == engine::ShowResult::Failed) {
    GetScene().Log().Warning("The ad did not finish due to an error.");
    return;
  }
  // A skipped rewarded video and a finished interstitial both end here without lives.
  if (result != engine::ShowResult::Finished || placementId != rewardedPlacementId) return;
  if (!addLives) {
    GetScene().Log().Error("Adv: a rewarded video finished, but no session takes the lives");
    return;
  }
  addLives(reward);
}

void Adv::HashState(engine::StateHasher& hasher) const {
  hasher.Add(isRewardedVideoReady);
  hasher.Add(isVideoReady);
  hasher.Add(reward);
}

}  // namespace driftwing
