#pragma once
// The word over a paused game, in both languages. The back-end draws
// whatever the scene holds (Scene::SetPausedText); the game chooses it here,
// as every text: English when the language is English, Russian otherwise.

namespace driftwing {

inline constexpr const char* kPausedTextEnglish = "Paused";
inline constexpr const char* kPausedTextRussian = "Пауза";

constexpr const char* PausedText(bool english) {
  return english ? kPausedTextEnglish : kPausedTextRussian;
}

}  // namespace driftwing
