#pragma once
// The advertising service: rewarded and interstitial videos shown by
// placement name. The game initialises it with its app id, adds a listener,
// and asks for a placement; the service answers through the listener's four
// calls. Every call, both ways, is an ordinary call on the game's one thread:
// the game never waits for a video, and the flow of screens goes on at once.
// A service that draws its videos inside the game moves on as the loop's
// frame gate (engine/FrameGate.h), which holds the game while a video shows.

#include <string>

#include "engine/Behaviour.h"

namespace engine {

class StateHasher;

// How a shown video ended.
enum class ShowResult { Failed, Skipped, Finished };

// A behaviour that hears from the service. Calls reach it for as long as it
// lives, whether or not it is active.
class AdListener : public Behaviour {
 public:
  // The placement can be shown from now on.
  virtual void OnAdsReady(const std::string& placementId) = 0;
  // A video of the placement began.
  virtual void OnAdsDidStart(const std::string& placementId) = 0;
  // Something went wrong; a video that was asked for also finishes as Failed.
  virtual void OnAdsDidError(const std::string& message) = 0;
  virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

// The texts a service that draws its videos inside the game puts on them,
// chosen by the game in its language. `remaining` holds "{0}" where the
// whole seconds left go. The defaults need no language.
struct AdCaptions {
  std::string title = "\u25B6";
  std::string skip = "\u00BB";
  std::string remaining = "{0}";
};

class AdService {
 public:
  virtual ~AdService() = default;

  // Once; `appId` is the game's id at the service (a build setting, never
  // logged); test mode asks for test videos.
  virtual void Initialize(const std::string& appId, bool testMode) = 0;
  // Held by a safe reference: a destroyed listener is no longer called.
  virtual void AddListener(AdListener& listener) = 0;
  // Asks for a video of the placement. The answer comes through the
  // listeners: started, then finished; or an error, then finished as Failed
  // (a placement that is unknown or not ready, or a video already showing).
  virtual void Show(const std::string& placementId) = 0;
  // Whether the service has reported the placement ready.
  virtual bool IsReady(const std::string& placementId) const = 0;
  // The texts for the videos shown from now on; a service whose videos bring
  // their own ignores them.
  virtual void SetCaptions(const AdCaptions& /*captions*/) {}

  // Adds what a run changes in the service (readiness, a video on screen) to
  // the scene's state hash. Nothing by default.
  virtual void HashState(StateHasher& /*hasher*/) const {}
};

}  // namespace engine
