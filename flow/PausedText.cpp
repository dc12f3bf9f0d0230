#include "flow/PausedText.h"

#include "flow/GameController.h"

namespace driftwing {

const char* PausedTextNow() {
  const GameController* controller = GameController::i.Get();
  return controller ? controller->pausedText : PausedText(false);
}

}  // namespace driftwing
