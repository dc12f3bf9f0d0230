#pragma once
// The word over a paused game, in both languages. The back-end's veil asks
// the program for it (PausedTextNow, wired in by app/); the game chooses it
// here, as every text: English when the language is English, Russian
// otherwise. Beside it, the hint the web page shows over a game paused
// because a phone is held sideways.

#include "flow/BilingualText.h"

namespace driftwing {

inline constexpr const char* kPausedTextEnglish = "Paused";
inline constexpr const char* kPausedTextRussian = "Пауза";

constexpr const char* PausedText(bool english) {
  return english ? kPausedTextEnglish : kPausedTextRussian;
}

// The word for the game as it stands: in the language the session shows,
// Russian (the first shown) before a session has chosen one.
const char* PausedTextNow();

// The hint over a game paused because a phone is held sideways.
inline constexpr BilingualText kTurnUprightText{"Turn your phone upright",
                                                "Поверните телефон вертикально"};

// The hint in the language the game shows, as PausedTextNow.
const char* TurnUprightTextNow();

}  // namespace driftwing
