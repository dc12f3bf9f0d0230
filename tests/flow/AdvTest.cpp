// Adv on the advertising service: what it asks of the service, the
// placements it counts as ready, the lives a rewarded video grants, the
// warning of a failed one; the interstitial's pacing; the rewarded offers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AdService.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "flow/Adv.h"
#include "flow/AdvPacing.h"
#include "flow/RewardOffers.h"
#include "flow/SimulatedAds.h"

namespace {

using engine::ShowResult;

// Writes down what it is asked; the test plays the service's answers.
class FakeAds : public engine::AdService {
 public:
  void Initialize(const std::string& id, bool test) override {
    appId = id;
    testMode = test;
    // True only if a listener was added before this call, which is how the test sees the order of
    // the two.
    initialisedAfterListener = listeners > 0;
  }
  void AddListener(engine::AdListener&) override { ++listeners; }
  void Show(const std::string& placement) override { shown.push_back(placement); }
  // Stays false throughout, so in these tests readiness can come only from the OnAdsReady calls.
  bool IsReady(const std::string&) const override { return false; }
  void SetCaptions(const engine::AdCaptions& c) override { captions = c; }

  // The starting values differ from the expected ones, so an Initialize that never comes is
  // noticed.
  std::string appId = "<none>";
  bool testMode = true;
  bool initialisedAfterListener = false;
  int listeners = 0;
  std::vector<std::string> shown;
  engine::AdCaptions captions;
};

// Gives the scene a service of type T, which it owns; returns it.
template <class T, class... Args>
T& Install(engine::Scene& scene, Args&&... args) {
  auto service = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move: the pointer changes hands but the service stays where it is, so the
  // reference holds for as long as the scene keeps the service.
  T& installed = *service;
  scene.SetAdService(std::move(service));
  return installed;
}

class AdvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    adv = &scene.CreateObject("Adv").AddComponent<driftwing::Adv>();
    adv->addLives = [this](int n) { lives += n; };
    scene.Load();
    scene.RunFrame();
  }

  engine::Scene scene;
  // Must stay below `scene`, since members are initialised in the order of declaration and Install
  // needs a finished scene. It also puts the service in place before SetUp adds the Adv.
  FakeAds& ads = Install<FakeAds>(scene);
  driftwing::Adv* adv = nullptr;
  int lives = 0;
};

TEST_F(AdvTest, BeforeItsFirstFrameItListensThenInitialisesWithTheBuildsAppId) {
  EXPECT_EQ(ads.listeners, 1);
  EXPECT_TRUE(ads.initialisedAfterListener);
  EXPECT_EQ(ads.appId, DRIFTWING_AD_APP_ID);
  EXPECT_FALSE(ads.testMode);
}

TEST_F(AdvTest, ReadinessFollowsItsOwnPlacementsOnlyAndNeverGoesBack) {
  EXPECT_FALSE(adv->IsRewardedVideoReady());
  EXPECT_FALSE(adv->IsVideoReady());
  adv->OnAdsReady("banner");
  adv->OnAdsReady("Video");  // names are exact texts
  EXPECT_FALSE(adv->IsRewardedVideoReady());
  EXPECT_FALSE(adv->IsVideoReady());
  adv->OnAdsReady("rewardedVideo");
  EXPECT_TRUE(adv->IsRewardedVideoReady());
  EXPECT_FALSE(adv->IsVideoReady());
  adv->OnAdsReady("video");
  // Neither the end of a video nor an error takes readiness back; both flags are still set
  // afterwards.
  adv->OnAdsDidFinish("video", ShowResult::Finished);
  adv->OnAdsDidError("network");
  EXPECT_TRUE(adv->IsVideoReady());
  EXPECT_TRUE(adv->IsRewardedVideoReady());
}

TEST_F(AdvTest, OnlyARewardedVideoWatchedToTheEndGrantsItsReward) {
  struct Case {
    const char* placement;
    ShowResult result;
    int livesAdded;
    bool warns;
  } cases[] = {
      {"rewardedVideo", ShowResult::Finished, 3, false},
      {"rewardedVideo", ShowResult::Skipped, 0, false},
      {"rewardedVideo", ShowResult::Failed, 0, true},
      {"video", ShowResult::Finished, 0, false},
      {"video", ShowResult::Failed, 0, true},
      {"banner", ShowResult::Finished, 0, false},
  };
  adv->reward = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.placement) + " " + std::to_string(static_cast<int>(c.result)));
    // The log outlives a row, so the warning of a failed video would otherwise count for the row
    // after it.
    scene.Log().Clear();
    lives = 0;
    adv->OnAdsDidFinish(c.placement, c.result);
    EXPECT_EQ(lives, c.livesAdded);
    EXPECT_EQ(
        scene.Log().Contains(engine::LogLevel::Warning, "The ad did not finish due to an error."),
        c.warns);
  }
}

TEST_F(AdvTest, VideosAreAskedForByPlacementWithCaptionsInTheGamesLanguage) {
  adv->ShowRewardedVideo();
  // No language has been set at this point, so this also covers an Adv left with its default.
  EXPECT_EQ(ads.captions.skip, "Пропустить") << "anything but English is Russian";
  adv->isEnglish = [] { return true; };
  adv->videoPlacementId = "interstitial";
  adv->ShowVideo();
  EXPECT_EQ(ads.shown, (std::vector<std::string>{"rewardedVideo", "interstitial"}));
  EXPECT_EQ(ads.captions.title, "Advertisement");
  EXPECT_EQ(ads.captions.skip, "Skip");
  // The placeholder goes to the service unfilled.
  EXPECT_EQ(ads.captions.remaining, "{0} s left");
}

TEST_F(AdvTest, TheInterstitialComesAtTheDeathThatTakesTheCounterPast50) {
  // A win adds 2 and a death adds 1, and only a death can start the video, once the raised counter
  // is over 50. In the last row the first death makes 51, shows a video and resets to 0; the
  // remaining 51 deaths reach 51 again for the second video.
  struct Case {
    const char* name;
    int counter;
    int wins, deaths;
    bool ready;
    int counterAfter;
    int videos;
  } cases[] = {
      {"50 after the raise: no video", 49, 0, 1, true, 50, 0},
      {"51 after the raise: the video, and back to 0", 50, 0, 1, true, 0, 1},
      {"not ready: the counter keeps growing", 50, 0, 2, false, 52, 0},
      {"wins count 2 but never start one", 0, 26, 0, true, 52, 0},
      {"25 wins and a death", 0, 25, 1, true, 0, 1},
      {"after a video the count starts again", 50, 0, 52, true, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own Adv, because readiness never goes back: a shared one would still be
    // ready in the "not ready" row.
    driftwing::Adv& pacing = scene.CreateObject("Adv").AddComponent<driftwing::Adv>();
    if (c.ready) pacing.OnAdsReady("video");
    ads.shown.clear();
    int counter = c.counter;
    for (int k = 0; k < c.wins; ++k) driftwing::CountWinForAdv(counter);
    for (int k = 0; k < c.deaths; ++k) driftwing::CountDeathForAdv(counter, &pacing);
    EXPECT_EQ(counter, c.counterAfter);
    // Parentheses matter here: they ask for `videos` copies of "video", so a count of 0 gives an
    // empty list.
    EXPECT_EQ(ads.shown, std::vector<std::string>(c.videos, "video"));
  }
  int counter = 60;
  driftwing::TryShowAdv(counter, nullptr);
  EXPECT_EQ(counter, 60) << "no Adv, no video";
}

// The whole road on the shipped service: ready after a moment, a rewarded
// video watched to its end adds the reward; a failed one only warns.
TEST(AdvOnTheSimulatedService, ARewardedVideoToTheEndAddsTheRewardAndAFailedOneWarns) {
  engine::Scene scene;
  auto& ads = Install<driftwing::SimulatedAds>(
      scene, std::vector<driftwing::AdPlacement>{{"rewardedVideo", 1}, {"video", 1}});
  auto& adv = scene.CreateObject("Adv").AddComponent<driftwing::Adv>();
  int lives = 1;
  adv.addLives = [&](int n) { lives += n; };
  adv.reward = 9;
  scene.Load();
  scene.Log().Clear();
  // Runs one frame more than kReadyFrames, so the wait is over for certain when readiness is
  // checked.
  for (int k = 0; k <= driftwing::SimulatedAds::kReadyFrames; ++k) scene.RunFrame(&ads);
  ASSERT_TRUE(adv.IsRewardedVideoReady());
  ASSERT_TRUE(adv.IsVideoReady());

  adv.ShowRewardedVideo();
  for (int k = 0; k <= engine::kFramesPerSecond; ++k) scene.RunFrame(&ads);
  EXPECT_FALSE(ads.IsShowing());
  // The single life at the start plus the reward of 9.
  EXPECT_EQ(lives, 10);

  ads.SetFailing(true);
  adv.ShowRewardedVideo();
  scene.RunFrame(&ads);
  EXPECT_EQ(lives, 10);
  EXPECT_TRUE(
      scene.Log().Contains(engine::LogLevel::Warning, "The ad did not finish due to an error."));
  for (const engine::LogEntry& e : scene.Log().Entries())
    EXPECT_EQ(e.message.find(DRIFTWING_AD_APP_ID), std::string::npos)
        << "the app id is never logged";
}

TEST(RewardOffersTest, TheDrawPicksTheOfferWithItsChance) {
  struct Case {
    int r;
    // The rows sit on both sides of each border: 59 and 60, 80 and 81, 90 and 91, 98 and 99.
    int lives;  // 0: no offer
  } cases[] = {{0, 0}, {59, 0}, {60, 1}, {80, 1}, {81, 2}, {90, 2}, {91, 3}, {98, 3}, {99, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    const driftwing::RewardOffer* offer = driftwing::RewardOfferFor(c.r);
    EXPECT_EQ(offer ? offer->lives : 0, c.lives);
  }
  // Over the whole draw: 60 % none, 21 % one life, 10 % two, 8 % three, 1 % nine.
  int draws[10] = {};
  // The end is exclusive: the counts below add up to 100 draws, 0 to 99.
  for (int r = 0; r < driftwing::kRewardDrawEnd; ++r) {
    const driftwing::RewardOffer* offer = driftwing::RewardOfferFor(r);
    ++draws[offer ? offer->lives : 0];
  }
  EXPECT_EQ(draws[0], 60);
  EXPECT_EQ(draws[1], 21);
  EXPECT_EQ(draws[2], 10);
  EXPECT_EQ(draws[3], 8);
  EXPECT_EQ(draws[9], 1);
  // Compares the characters; a plain comparison of C strings would compare addresses.
  EXPECT_STREQ(driftwing::RewardOfferFor(99)->russian,
               "Просмотр рекламы - Награда везучего кота: 9 Жизней");
}

}  // namespace
