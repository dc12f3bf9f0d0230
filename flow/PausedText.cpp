#include "flow/PausedText.h"

#include <string_view>

#include "flow/GameController.h"

namespace driftwing {

const char* PausedTextNow() {
  const GameController* controller = GameController::i.Get();
  return controller ? controller->pausedText : PausedText(false);
}

// In the paused word's language, which follows the captions shown (the
// session data's own may not have been applied to them yet).
const char* TurnUprightTextNow() {
  const bool english = std::string_view(PausedTextNow()) == kPausedTextEnglish;
  return english ? kTurnUprightText.english : kTurnUprightText.russian;
}

}  // namespace driftwing
