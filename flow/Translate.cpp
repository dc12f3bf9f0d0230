#include "flow/Translate.h"

#include "engine/SceneObject.h"
#include "flow/StaticData.h"

namespace driftwing {

void Translate::OnCreate() { text = Object().GetComponent<engine::TextLabel>(); }

void Translate::OnEnable() {
  if (!text) return;
  text->SetText(StaticData::LanguageNow() == StaticData::ELanguage::English ? Text : TextRu);
}

}  // namespace driftwing
