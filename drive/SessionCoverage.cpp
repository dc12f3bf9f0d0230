/*
 * Gathers screen names and levels in sets, so one met on many frames is kept once; Note fills them
 * and Screens reads the names back.
 */
#include "drive/SessionCoverage.h"

#include "flow/GameController.h"
#include "levels/LevelsData.h"

namespace driftwing {

void SessionCoverage::Note() {
  const GameController* controller = GameController::i.Get();
  if (!controller) return;
  // Each frame: a name already seen costs no string.
  controller->VisitShownScreens([this](const char* name) {
    if (!screens.contains(name)) screens.emplace(name);
  });
  // The level index counts from 0, so index 0 is noted as level 1.
  if (controller->isGameStarted) levels.insert(LevelsData::GetLevel() + 1);
}

std::vector<std::string> SessionCoverage::Screens() const {
  std::vector<std::string> seen;
  // Walking the groups restores their order, which the sorted set does not keep.
  for (const GameController::Group& group : GameController::Groups())
    if (screens.contains(group.name)) seen.emplace_back(group.name);
  if (screens.contains(GameController::kGamePlayScreen))
    seen.emplace_back(GameController::kGamePlayScreen);
  return seen;
}

}  // namespace driftwing
