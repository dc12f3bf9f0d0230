// The shipped advertising service: placements ready a moment after start,
// a video as an overlay that freezes the game until it finishes, is skipped
// or fails, and what its listeners hear. The service is the frame gate the
// loop hands to every frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/FrameRecord.h"
#include "engine/InputSource.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "engine/UiEventSystem.h"
#include "flow/SimulatedAds.h"

namespace {

using engine::ShowResult;

// Writes down every call it hears, one line each.
class Recorder : public engine::AdListener {
 public:
  // The tests compare these lines word for word and in order, so changing a wording here means
  // changing the expectations too.
  void OnAdsReady(const std::string& p) override { calls.push_back("ready " + p); }
  void OnAdsDidStart(const std::string& p) override { calls.push_back("start " + p); }
  void OnAdsDidError(const std::string& m) override { calls.push_back("error " + m); }
  void OnAdsDidFinish(const std::string& p, ShowResult r) override {
    // Indexed by the value of ShowResult, so the names must stand in the order of that enum.
    const char* names[] = {"Failed", "Skipped", "Finished"};
    calls.push_back("finish " + p + " " + names[static_cast<int>(r)]);
  }
  std::vector<std::string> calls;
};

// Counts the game's frames.
class Ticker : public engine::Behaviour {
 public:
  // Rises only in frames the game itself gets; while a video holds the game the number stands
  // still, which is how the tests see the freeze.
  void OnFrame(float) override { ++frames; }
  int frames = 0;
};

// Each test runs frames of a small scene through a service as the gate. One object in it hears the
// service's calls, another counts the game's frames, so a test can check both what was told and
// whether the game moved.
class SimulatedAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.SetInputSource(&input);
    recorder = &scene.CreateObject("Listener").AddComponent<Recorder>();
    ticker = &scene.CreateObject("Game").AddComponent<Ticker>();
    scene.Load();
    // Added before Initialize, so that nothing the service tells from then on is missed.
    ads.AddListener(*recorder);
    ads.Initialize("test-app", false);
  }
  void Run(int frames) {
    // Uses whatever gate is set at the moment, so a test that swaps in its own service needs no
    // other helpers.
    for (int k = 0; k < frames; ++k) scene.RunFrame(gate);
  }
  void RunUntilReady() { Run(driftwing::SimulatedAds::kReadyFrames); }
  // Asks for `placement` and runs the frame in which its video appears.
  void StartVideo(const std::string& placement) {
    // Show only asks; the video appears in the next frame. The ASSERT below leaves this helper but
    // not the test that called it.
    ads.Show(placement);
    scene.RunFrame(gate);
    ASSERT_TRUE(ads.IsShowing());
  }
  void PressAt(glm::vec2 pixel) {
    input.next.pointerPressed = true;
    input.next.pointerPosition = pixel;
    scene.RunFrame(gate);
  }
  glm::vec2 SkipCentre() const {
    engine::SceneObject* skip = scene.Find("AdSkipButton");
    EXPECT_TRUE(skip);
    // Without a skip button the pixel is the corner, so the test goes on and fails on its
    // expectations instead of on a null pointer.
    return skip ? skip->GetComponent<engine::Button>()->Rect().Resolve(scene.GetScreen()).Center()
                : glm::vec2(0.0f);
  }
  std::string Text(const char* object) const {
    engine::SceneObject* o = scene.Find(object);
    // A missing object gives a text no caption uses, so the comparison fails with a readable
    // message.
    return o ? o->GetComponent<engine::TextLabel>()->Text() : "<none>";
  }

  engine::ManualInput input;
  // The numbers are the lengths in seconds. Readiness is told in the order of this list.
  driftwing::SimulatedAds ads{{{"rewardedVideo", 3}, {"video", 2}}};
  engine::FrameGate* gate = &ads;  // the service whose videos hold the game
  engine::Scene scene;
  Recorder* recorder = nullptr;
  Ticker* ticker = nullptr;
};

TEST_F(SimulatedAdsTest, PlacementsBecomeReadyAMomentAfterInitialisationAndStayReady) {
  // One frame short of the wait, to pin the exact frame: nothing is ready or told yet, and the
  // next frame brings both placements.
  Run(driftwing::SimulatedAds::kReadyFrames - 1);
  EXPECT_FALSE(ads.IsReady("video"));
  EXPECT_TRUE(recorder->calls.empty());
  scene.RunFrame(gate);
  EXPECT_TRUE(ads.IsReady("video"));
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
  EXPECT_FALSE(ads.IsReady("banner"));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"ready rewardedVideo", "ready video"}));

  StartVideo("video");
  Run(2 * engine::kFramesPerSecond);
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_TRUE(ads.IsReady("video"));
  // Two for readiness, then one start and one finish; the placement stays ready after its video
  // without a third call.
  EXPECT_EQ(recorder->calls.size(), 4u) << "ready is told once";
}

TEST_F(SimulatedAdsTest, TheGameStandsStillUnderAVideoUntilItsCountdownRunsOut) {
  RunUntilReady();
  const int before = ticker->frames;
  StartVideo("video");
  // 2 seconds of countdown after the frame it appeared in.
  Run(2 * engine::kFramesPerSecond - 1);
  EXPECT_TRUE(ads.IsShowing());
  EXPECT_EQ(ticker->frames, before);
  scene.RunFrame(gate);
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_EQ(ticker->frames, before) << "the frame it ends in is the video's";
  EXPECT_EQ(scene.Find("AdOverlay"), nullptr);
  scene.RunFrame(gate);
  EXPECT_EQ(ticker->frames, before + 1);
  EXPECT_EQ(recorder->calls.back(), "finish video Finished");
  // Counted back from the end: the last call but one.
  EXPECT_EQ(recorder->calls.end()[-2], "start video");
}

TEST_F(SimulatedAdsTest, SkipEndsTheVideoAndOtherPressesDoNot) {
  RunUntilReady();
  StartVideo("rewardedVideo");
  PressAt({5.0f, 5.0f});  // the veil, over whatever the game had there
  EXPECT_TRUE(ads.IsShowing());
  // Taken after the press on the veil, so that the comparison covers just the frame of the skip.
  const int before = ticker->frames;
  PressAt(SkipCentre());
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_EQ(recorder->calls.back(), "finish rewardedVideo Skipped");
  EXPECT_EQ(ticker->frames, before) << "the press was the video's, not the game's";
}

TEST_F(SimulatedAdsTest, RequestsThatCannotPlayFailWithAnError) {
  // The three flags set up the service before the request: whether the wait has passed, whether it
  // is told to fail, and whether another video was asked for first.
  struct Case {
    const char* name;
    bool ready, failing, alreadyShowing;
    const char* placement;
    const char* error;
  } cases[] = {
      {"not ready yet", false, false, false, "video", "error video: placement not ready"},
      {"unknown placement", true, false, false, "banner", "error banner: unknown placement"},
      {"the test hook", true, true, false, "video", "error video: the video could not be played"},
      {"one at a time", true, false, true, "video", "error video: another video is showing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new service for each case, because readiness, the failing switch and a running video would
    // carry over.
    driftwing::SimulatedAds service{{{"rewardedVideo", 3}, {"video", 2}}};
    gate = &service;
    service.AddListener(*recorder);
    service.Initialize("test-app", false);
    if (c.ready) Run(driftwing::SimulatedAds::kReadyFrames);
    if (c.alreadyShowing) service.Show("rewardedVideo");
    service.SetFailing(c.failing);
    // Drops the readiness calls, so that only what follows from the requests is compared.
    recorder->calls.clear();
    const int before = ticker->frames;
    service.Show(c.placement);
    scene.RunFrame(gate);
    EXPECT_EQ(service.IsShowing(), c.alreadyShowing);
    EXPECT_EQ(ticker->frames, before + (c.alreadyShowing ? 0 : 1)) << "a failure holds no frame";
    // Where a video was already asked for, its start is expected here although the list was
    // cleared after that request: it is told in the frame that follows and not by Show itself. The
    // error of the second request comes after it.
    const std::vector<std::string> expected =
        c.alreadyShowing
            ? std::vector<std::string>{"start rewardedVideo", c.error, "finish video Failed"}
            : std::vector<std::string>{c.error, "finish " + std::string(c.placement) + " Failed"};
    EXPECT_EQ(recorder->calls, expected);
    // The local service ends with this pass of the loop, so the gate must not go on pointing at
    // it.
    gate = &ads;
  }
}

TEST_F(SimulatedAdsTest, TheOverlayCoversTheFrozenGameWithTheGamesCaptions) {
  // Something of the game to be drawn, so that the order of overlay and game can be checked.
  scene.CreateObject("Ship").AddComponent<engine::TextLabel>("game text", engine::UiRect{}, 20);
  RunUntilReady();
  // {0} takes the seconds left: 3 when the 3-second video appears, 2 after one second's worth of
  // frames.
  ads.SetCaptions({"Реклама", "Пропустить", "Осталось {0} с"});
  StartVideo("rewardedVideo");
  EXPECT_EQ(Text("AdTitle"), "Реклама");
  EXPECT_EQ(Text("AdSkipButtonText"), "Пропустить");
  EXPECT_EQ(Text("AdCountdown"), "Осталось 3 с");
  Run(engine::kFramesPerSecond);
  EXPECT_EQ(Text("AdCountdown"), "Осталось 2 с");

  // The items stand in drawing order, so the first lies at the bottom and the last on top.
  const engine::FrameRecord& record = scene.RecordNow();
  ASSERT_FALSE(record.screenItems.empty());
  const auto textOf = [&](const engine::ScreenItem& item) { return record.Text(item.text).text; };
  EXPECT_EQ(textOf(record.screenItems.front()), "game text") << "the game is still drawn";
  EXPECT_EQ(textOf(record.screenItems.back()), "Пропустить");
  // Only Skip takes presses.
  const std::vector<engine::Button*> pressable = engine::UiEventSystem::PressableButtons(scene);
  ASSERT_EQ(pressable.size(), 1u);
  EXPECT_EQ(pressable[0]->Object().Name(), "AdSkipButton");
}

TEST_F(SimulatedAdsTest, WithoutAnAppIdNothingBecomesReady) {
  driftwing::SimulatedAds service;
  gate = &service;
  service.AddListener(*recorder);
  service.Initialize("", false);
  // Cleared after Initialize and the error is still expected, so it is told during the frames and
  // not inside that call.
  recorder->calls.clear();
  // Twice the usual wait, which shows both that nothing becomes ready late and that the error is
  // told once.
  Run(driftwing::SimulatedAds::kReadyFrames * 2);
  EXPECT_FALSE(service.IsReady("video"));
  EXPECT_EQ(
      recorder->calls,
      (std::vector<std::string>{"error the service needs an app id; no placement will be ready"}));
  gate = &ads;
}

TEST_F(SimulatedAdsTest, AGoneListenerHearsNothing) {
  scene.Destroy(recorder->Object());
  // A frame for the destruction to take effect before readiness is due. The recorder pointer must
  // not be used from here on.
  scene.RunFrame(gate);
  RunUntilReady();  // tells nobody, touches nothing freed
  EXPECT_TRUE(ads.IsReady("video"));
}

}  // namespace
