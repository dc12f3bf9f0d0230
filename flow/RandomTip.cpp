/*
 * Copies the bilingual table into two lists that share their indices, then on every enable draws
 * one index and writes that entry, from the list of the language of the moment, to the label that
 * OnCreate took.
 */
#include "flow/RandomTip.h"

#include "engine/RequiredLink.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "flow/StaticData.h"

namespace driftwing {

RandomTip::RandomTip() {
  for (const BilingualText& tip : kTips) {
    tips.emplace_back(tip.english);
    tipsRu.emplace_back(tip.russian);
  }
}

void RandomTip::OnCreate() {
  label = Object().GetComponent<engine::TextLabel>();
  engine::RequireLink(*this, label, "TextLabel (same object)");
}

void RandomTip::OnEnable() {
  static_assert(std::size(kTips) > 0);
  const auto index =
      static_cast<size_t>(GetScene().Random().Range(0, static_cast<int>(tips.size())));
  const bool english = StaticData::LanguageNow() == StaticData::ELanguage::English;
  label->SetText(english ? tips[index] : tipsRu[index]);
}

}  // namespace driftwing
