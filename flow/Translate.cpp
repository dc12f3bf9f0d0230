/*
 * Picks one of two texts on each enabling; OnEnable writes through the link OnCreate takes, so
 * OnCreate must run first.
 */
#include "flow/Translate.h"

#include "engine/RequiredLink.h"
#include "engine/SceneObject.h"
#include "flow/StaticData.h"

namespace driftwing {

void Translate::OnCreate() {
  text = Object().GetComponent<engine::TextLabel>();
  engine::RequireLink(*this, text, "TextLabel (same object)");
}

void Translate::OnEnable() {
  text->SetText(StaticData::LanguageNow() == StaticData::ELanguage::English ? Text : TextRu);
}

}  // namespace driftwing
