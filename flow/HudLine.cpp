/*
 * Composes one text from the level cursor, the lives and the language, and rewrites the label when
 * one of the three differs from the values last written.
 */
#include "flow/HudLine.h"

#include <string>

#include "engine/RequiredLink.h"
#include "engine/SceneObject.h"
#include "flow/BilingualText.h"
#include "flow/GameController.h"
#include "flow/LevelOfLevels.h"
#include "flow/StaticData.h"
#include "levels/LevelsData.h"

namespace driftwing {
namespace {

constexpr BilingualText kLevelWord{"Level ", "Уровень "};
constexpr BilingualText kLivesWord{"Lives: ", "Жизни: "};
constexpr const char* kGap = "     ";

}  // namespace

void HudLine::OnCreate() { engine::RequireLink(*this, line, "line (set by the scene)"); }

void HudLine::OnLateFrame(float /*dt*/) {
  const bool shown = GameController::i && GameController::i->isGameStarted;
  // The label sits on a child, so switching its object off leaves this behaviour running to switch
  // it on again.
  line->Object().SetActive(shown);
  if (!shown) return;
  // The cursor counts from 0, the line from 1: cursor 11 shows as level 12.
  const int level = LevelsData::GetLevel() + 1;
  const int lives = StaticData::i ? StaticData::i->GetLives() : 0;
  const bool english = StaticData::LanguageNow() == StaticData::ELanguage::English;
  if (level == shownLevel && lives == shownLives && english == shownEnglish) return;
  shownLevel = level;
  shownLives = lives;
  shownEnglish = english;
  line->SetText(kLevelWord.Now() + LevelOfLevels(level) + kGap + kLivesWord.Now() +
                std::to_string(lives));
}

}  // namespace driftwing
