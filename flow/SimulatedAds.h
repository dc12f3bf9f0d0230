#pragma once
// The advertising service the game ships with: no network and no real
// videos, and the same in a window, headless, in screenshots and on the web.
// A moment after initialisation it reports every placement it knows ready,
// and they stay ready. A shown video is a full-screen overlay drawn over the
// frozen game (the object "AdOverlay": a veil that takes every press, a
// title, a countdown and the skip button, kAdSkipButtonName). The service is also the
// loop's frame gate: asked at the start of every frame, before any behaviour
// runs, it moves on and calls its listeners; while a video shows it holds
// the game and moves only the video: its countdown by one frame, its Skip
// press from the frame's input snapshot, hit-tested as the UI would. It
// finishes as Finished when the countdown runs out and as Skipped when Skip
// is pressed.

#include <string>
#include <vector>

#include "engine/AdService.h"
#include "engine/FrameGate.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {
class Button;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace driftwing {

struct AdPlacement {
  std::string name;
  int seconds;  // length of its video
};

// The placements of the game's account at the service, as its dashboard
// would list them: the rewarded video and the interstitial.
std::vector<AdPlacement> DefaultAdPlacements();

class SimulatedAds : public engine::AdService, public engine::FrameGate {
 public:
  explicit SimulatedAds(std::vector<AdPlacement> placements = DefaultAdPlacements());

  void Initialize(const std::string& appId, bool testMode) override;
  void AddListener(engine::AdListener& listener) override { listeners_.emplace_back(listener); }
  void Show(const std::string& placementId) override { requests_.push_back(placementId); }
  bool IsReady(const std::string& placementId) const override;
  void SetCaptions(const engine::AdCaptions& captions) override { captions_ = captions; }
  // False while a video covers the game (see above).
  bool MayRunFrame(engine::Scene& scene) override;
  void HashState(engine::StateHasher& hasher) const override;

  // Test hook: while set, every video asked for fails (an error, then
  // Failed) instead of playing.
  void SetFailing(bool failing) { failing_ = failing; }
  bool IsShowing() const { return !playing_.empty(); }
  bool IsTestMode() const { return testMode_; }

  // Frames from initialisation until the placements are ready.
  static constexpr int kReadyFrames = engine::kFramesPerSecond / 2;

 private:
  const AdPlacement* Find(const std::string& name) const;
  void TickReadiness(engine::Scene& scene);
  void StartRequested(engine::Scene& scene);
  void Start(engine::Scene& scene, const AdPlacement& placement);
  void Play(engine::Scene& scene, const engine::Input& input);
  void End(engine::Scene& scene, engine::ShowResult result);
  void Fail(engine::Scene& scene, const std::string& placementId, const std::string& why);
  void BuildOverlay(engine::Scene& scene);
  void ShowCaptions();
  // Calls `call` on every listener still alive, as a behaviour call.
  template <class F>
  void Tell(engine::Scene& scene, const char* what, const F& call);

  std::vector<AdPlacement> placements_;
  std::vector<engine::Ref<engine::AdListener>> listeners_;
  std::vector<std::string> requests_;  // asked for since the last frame
  engine::AdCaptions captions_;
  bool initialized_ = false;
  bool testMode_ = false;
  bool ready_ = false;
  bool failing_ = false;
  std::string initError_;  // told at the next frame
  int framesToReady_ = 0;
  std::string playing_;  // the placement on screen; empty: none
  int framesLeft_ = 0;
  engine::Ref<engine::SceneObject> overlay_;
  engine::Ref<engine::TextLabel> title_;
  engine::Ref<engine::TextLabel> countdown_;
  engine::Ref<engine::TextLabel> skipText_;
  engine::Ref<engine::Button> skip_;
};

}  // namespace driftwing
