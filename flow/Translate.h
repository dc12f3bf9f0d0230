#pragma once
// A fixed text of the scene in both languages, on an object with a text
// label: each time it is enabled the label shows the text in the language
// of that moment. A label that stays enabled keeps its text when the
// language changes. A text may have another wording for a touch screen
// (the platform's word), in both languages.

#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

namespace driftwing {

class Translate : public engine::Behaviour {
 public:
  Translate() = default;
  Translate(std::string english, std::string russian)
      : Text(std::move(english)), TextRu(std::move(russian)) {}

  std::string Text;    // English
  std::string TextRu;  // Russian
  // On a touch screen, when set (else Text and TextRu there too).
  std::string TouchText, TouchTextRu;

  // Takes the text label of its object, which it requires.
  void OnCreate() override;
  void OnEnable() override;

 private:
  engine::Ref<engine::TextLabel> text;
};

}  // namespace driftwing
