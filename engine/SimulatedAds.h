#pragma once
// The advertising service the game ships with: no network and no real
// videos, and the same in a window, headless, in screenshots and on the web.
// A moment after initialisation it reports every placement it knows ready,
// and they stay ready. A shown video is a full-screen overlay drawn over the
// frozen game (the object "AdOverlay": a veil that takes every press, a
// title, a countdown and the button "AdSkipButton"). While it shows, the
// scene's frames move only the video (TakesFrame): its countdown by one
// frame, its Skip press from the frame's input snapshot, hit-tested as the
// UI would. It finishes as Finished when the countdown runs out and as
// Skipped when Skip is pressed. Listeners are called at the start of a
// frame, before any behaviour runs.

#include <string>
#include <vector>

#include "engine/AdService.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

class Button;
class SceneObject;
class TextLabel;

struct AdPlacement {
  std::string name;
  int seconds;  // length of its video
};

// The placements of the game's account at the service, as its dashboard
// would list them: the rewarded video and the interstitial.
std::vector<AdPlacement> DefaultAdPlacements();

class SimulatedAds : public AdService {
 public:
  explicit SimulatedAds(std::vector<AdPlacement> placements = DefaultAdPlacements());

  void Initialize(const std::string& appId, bool testMode) override;
  void AddListener(AdListener& listener) override { listeners_.emplace_back(listener); }
  void Show(const std::string& placementId) override { requests_.push_back(placementId); }
  bool IsReady(const std::string& placementId) const override;
  void SetCaptions(const AdCaptions& captions) override { captions_ = captions; }
  bool TakesFrame(Scene& scene, const Input& input) override;
  void HashState(StateHasher& hasher) const override;

  // Test hook: while set, every video asked for fails (an error, then
  // Failed) instead of playing.
  void SetFailing(bool failing) { failing_ = failing; }
  bool IsShowing() const { return !playing_.empty(); }
  bool IsTestMode() const { return testMode_; }

  // Frames from initialisation until the placements are ready.
  static constexpr int kReadyFrames = kFramesPerSecond / 2;

 private:
  const AdPlacement* Find(const std::string& name) const;
  void TickReadiness(Scene& scene);
  void StartRequested(Scene& scene);
  void Start(Scene& scene, const AdPlacement& placement);
  void Play(Scene& scene, const Input& input);
  void End(Scene& scene, ShowResult result);
  void Fail(Scene& scene, const std::string& placementId, const std::string& why);
  void BuildOverlay(Scene& scene);
  void ShowCaptions();
  // Calls `call` on every listener still alive, as a behaviour call.
  template <class F>
  void Tell(Scene& scene, const char* what, const F& call);

  std::vector<AdPlacement> placements_;
  std::vector<Ref<AdListener>> listeners_;
  std::vector<std::string> requests_;  // asked for since the last frame
  AdCaptions captions_;
  bool initialized_ = false;
  bool testMode_ = false;
  bool ready_ = false;
  bool failing_ = false;
  std::string initError_;  // told at the next frame
  int framesToReady_ = 0;
  std::string playing_;  // the placement on screen; empty: none
  int framesLeft_ = 0;
  Ref<SceneObject> overlay_;
  Ref<TextLabel> title_;
  Ref<TextLabel> countdown_;
  Ref<TextLabel> skipText_;
  Ref<Button> skip_;
};

}  // namespace engine
