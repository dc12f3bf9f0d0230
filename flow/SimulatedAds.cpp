#include "flow/SimulatedAds.h"

#include <utility>

#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/StateHasher.h"
#include "engine/TextLabel.h"
#include "engine/UiEventSystem.h"
#include "engine/UiPanel.h"
#include "flow/AdPlacements.h"
#include "flow/SessionNames.h"

namespace driftwing {
namespace {

using engine::AdListener;
using engine::Button;
using engine::Color;
using engine::Input;
using engine::kFramesPerSecond;
using engine::PanelStyle;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using engine::ShowResult;
using engine::TextLabel;
using engine::UiPanel;
using engine::UiRect;

// Above every screen of the game.
constexpr int kOverlayOrder = 1000;
constexpr Color kVeil{0.01f, 0.01f, 0.03f, 0.96f};  // the frozen game shows faintly
constexpr Color kScreenFill{0.07f, 0.09f, 0.15f, 1.0f};
constexpr Color kFrame{0.62f, 0.7f, 0.88f, 1.0f};
constexpr Color kText{0.92f, 0.96f, 1.0f, 1.0f};
// Reference pixels of the portrait UI: a 16:9 picture, its countdown below
// it and Skip under that, all within a phone's width.
constexpr UiRect kPicture{{0.5f, 0.5f}, {0.0f, -120.0f}, {600.0f, 338.0f}};
constexpr UiRect kCountdown{{0.5f, 0.5f}, {0.0f, 110.0f}, {600.0f, 70.0f}};
constexpr UiRect kSkip{{0.5f, 0.5f}, {0.0f, 250.0f}, {320.0f, 100.0f}};
constexpr float kTitleSize = 56.0f;
constexpr float kCountdownSize = 34.0f;
constexpr float kSkipSize = 40.0f;

// `format` with its "{0}" replaced by `value`.
std::string Fill(const std::string& format, int value) {
  // Only the first "{0}" is replaced, its three characters giving way to the number: "Left: {0} s"
  // with 15 becomes "Left: 15 s". A format without it comes back unchanged.
  const size_t at = format.find("{0}");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + std::to_string(value) + format.substr(at + 3);
}

PanelStyle Framed(Color fill) {
  PanelStyle style;
  style.fill = fill;
  style.outline = kFrame;
  style.cornerRadius = 16.0f;
  return style;
}

TextLabel& AddLabel(SceneObject& parent, const char* name, const UiRect& rect, float size) {
  auto& label = parent.CreateChild(name).AddComponent<TextLabel>("", rect, size, kText);
  // Texts lie one step above the picture and the Skip button, which lie one above the veil.
  label.SetSortingOrder(kOverlayOrder + 2);
  return label;
}

}  // namespace

template <class F>
void SimulatedAds::Tell(Scene& scene, const char* what, const F& call) {
  const std::vector<Ref<AdListener>> listeners = listeners_;  // a call may add one
  // Each ref is resolved just before its own call, so a listener freed by an earlier one is passed
  // over.
  for (const Ref<AdListener>& ref : listeners)
    if (AdListener* listener = ref.Get()) scene.SafeCall(*listener, what, [&] { call(*listener); });
}

std::vector<AdPlacement> DefaultAdPlacements() {
  return {{kRewardedVideoPlacement, 15}, {kVideoPlacement, 5}};
}

SimulatedAds::SimulatedAds(std::vector<AdPlacement> placements)
    : placements_(std::move(placements)) {}

void SimulatedAds::Initialize(const std::string& appId, bool testMode) {
  if (initialized_) return;
  // No scene is at hand here to reach the listeners, so the error waits for the next MayRunFrame.
  // initialized_ stays false, and a later call with an id can still succeed.
  if (appId.empty()) {
    initError_ = "the service needs an app id; no placement will be ready";
    return;
  }
  initialized_ = true;
  testMode_ = testMode;
  framesToReady_ = kReadyFrames;
}

bool SimulatedAds::IsReady(const std::string& placementId) const {
  return ready_ && Find(placementId);
}

bool SimulatedAds::MayRunFrame(Scene& scene) {
  const Input& input = scene.GetInput();
  if (!initError_.empty()) {
    // Emptied before the listeners are told, so each error is reported once.
    const std::string message = std::exchange(initError_, {});
    Tell(scene, "OnAdsDidError", [&](AdListener& l) { l.OnAdsDidError(message); });
  }
  TickReadiness(scene);
  if (IsShowing()) {
    Play(scene, input);
    // Also false on the frame that ends the video: the game goes on with the next call at the
    // earliest.
    return false;
  }
  StartRequested(scene);
  return !IsShowing();
}

const AdPlacement* SimulatedAds::Find(const std::string& name) const {
  for (const AdPlacement& p : placements_)
    if (p.name == name) return &p;
  return nullptr;
}

void SimulatedAds::TickReadiness(Scene& scene) {
  // The order of the tests matters: the counter moves only once initialized and until ready. From
  // 3 it goes to 2, 1, 0, and the third call gets through.
  if (!initialized_ || ready_ || --framesToReady_ > 0) return;
  ready_ = true;
  for (const AdPlacement& p : placements_)
    Tell(scene, "OnAdsReady", [&](AdListener& l) { l.OnAdsReady(p.name); });
}

void SimulatedAds::StartRequested(Scene& scene) {
  std::vector<std::string> requests;
  // Takes the whole queue first, so a request that a listener adds during the loop waits for a
  // later call.
  requests.swap(requests_);
  for (const std::string& name : requests) {
    const AdPlacement* placement = Find(name);
    if (!placement) {
      Fail(scene, name, "unknown placement");
    } else if (!ready_) {
      Fail(scene, name, "placement not ready");
    } else if (IsShowing()) {
      // Reached when an earlier request of the same batch has just started a video, as MayRunFrame
      // does not come here while one plays.
      Fail(scene, name, "another video is showing");
    } else if (failing_) {
      Fail(scene, name, "the video could not be played");
    } else {
      Start(scene, *placement);
    }
  }
}

void SimulatedAds::Start(Scene& scene, const AdPlacement& placement) {
  playing_ = placement.name;
  framesLeft_ = placement.seconds * kFramesPerSecond;
  BuildOverlay(scene);
  // Written while the overlay is still off, so it never appears with the last video's texts.
  ShowCaptions();
  overlay_->SetActive(true);
  Tell(scene, "OnAdsDidStart", [&](AdListener& l) { l.OnAdsDidStart(placement.name); });
}

void SimulatedAds::Play(Scene& scene, const Input& input) {
  if (!overlay_ || !skip_) {  // freed under the video: nothing left to show
    if (overlay_) overlay_->SetActive(false);
    return Fail(scene, std::exchange(playing_, {}), "the video's overlay is gone");
  }
  // Skip has an empty action, so the press is recognized here. It is tested before the countdown:
  // a press on the last frame counts as Skipped, not Finished.
  if (input.pointerPressed &&
      engine::UiEventSystem::PressTarget(scene, input.pointerPosition) == skip_.Get()) {
    skip_->Press();
    return End(scene, ShowResult::Skipped);
  }
  if (--framesLeft_ <= 0) return End(scene, ShowResult::Finished);
  ShowCaptions();
}

void SimulatedAds::End(Scene& scene, ShowResult result) {
  if (overlay_) overlay_->SetActive(false);
  // The name is moved out first, so playing_ is already empty when listeners hear of the end.
  const std::string placement = std::exchange(playing_, {});
  Tell(scene, "OnAdsDidFinish", [&](AdListener& l) { l.OnAdsDidFinish(placement, result); });
}

void SimulatedAds::Fail(Scene& scene, const std::string& placementId, const std::string& why) {
  // A failure is told twice, as an error with its reason and as a finish with Failed, so a
  // listener that waits only for the finish still gets an answer.
  const std::string message = placementId + ": " + why;
  Tell(scene, "OnAdsDidError", [&](AdListener& l) { l.OnAdsDidError(message); });
  Tell(scene, "OnAdsDidFinish",
       [&](AdListener& l) { l.OnAdsDidFinish(placementId, ShowResult::Failed); });
}

void SimulatedAds::BuildOverlay(Scene& scene) {
  if (overlay_ && title_ && countdown_ && skipText_ && skip_) return;
  if (overlay_) {  // half gone: start again
    overlay_->SetActive(false);
    scene.Destroy(*overlay_);
  }
  SceneObject& root = scene.CreateObject("AdOverlay");
  root.SetActive(false);
  auto& veil = root.AddComponent<UiPanel>(UiRect::FullScreen(), PanelStyle{kVeil, kVeil, 0.0f});
  veil.SetSortingOrder(kOverlayOrder);
  veil.SetBlocksPresses(true);
  auto& picture =
      root.CreateChild("AdPicture").AddComponent<UiPanel>(kPicture, Framed(kScreenFill));
  picture.SetSortingOrder(kOverlayOrder + 1);
  title_ = AddLabel(root, "AdTitle", kPicture, kTitleSize);
  countdown_ = AddLabel(root, "AdCountdown", kCountdown, kCountdownSize);
  SceneObject& skip = root.CreateChild(kAdSkipButtonName);
  skip_ = skip.AddComponent<Button>(kSkip, Framed(kScreenFill), Button::Action{});
  skip_->SetSortingOrder(kOverlayOrder + 1);
  skipText_ = AddLabel(skip, "AdSkipButtonText", kSkip, kSkipSize);
  overlay_ = root;
}

void SimulatedAds::ShowCaptions() {
  // Rounds up to whole seconds: at 60 frames a second, 300 and 241 frames left show 5, 240 show 4
  // and the last one shows 1. Zero is never shown, as Play ends the video first.
  const int seconds = (framesLeft_ + kFramesPerSecond - 1) / kFramesPerSecond;
  title_->SetText(captions_.title);
  countdown_->SetText(Fill(captions_.remaining, seconds));
  skipText_->SetText(captions_.skip);
}

void SimulatedAds::HashState(engine::StateHasher& hasher) const {
  hasher.Add(initialized_);
  hasher.Add(ready_);
  hasher.Add(failing_);
  hasher.Add(framesToReady_);
  hasher.Add(playing_);
  hasher.Add(framesLeft_);
  hasher.Add(static_cast<uint64_t>(requests_.size()));
  for (const std::string& request : requests_) hasher.Add(request);
}

}  // namespace driftwing
