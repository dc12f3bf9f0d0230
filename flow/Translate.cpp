/*
 * Writes one of four wordings to the label found at creation, chosen by language and touch screen
 * each time it is enabled.
 */
#include "flow/Translate.h"

#include "engine/Platform.h"
#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "flow/StaticData.h"

namespace driftwing {

void Translate::OnCreate() {
  text = Object().GetComponent<engine::TextLabel>();
  engine::RequireLink(*this, text, "TextLabel (same object)");
}

void Translate::OnEnable() {
  const bool english = StaticData::LanguageNow() == StaticData::ELanguage::English;
  // The English touch wording decides for both languages, so the two are set together.
  if (!TouchText.empty() && GetScene().GetPlatform().TouchScreen()) {
    text->SetText(english ? TouchText : TouchTextRu);
    return;
  }
  text->SetText(english ? Text : TextRu);
}

}  // namespace driftwing
