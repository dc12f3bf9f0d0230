#include "flow/RandomTip.h"

#include "engine/Random.h"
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

void RandomTip::OnEnable() {
  if (tips.empty()) return;
  const auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tips.size())));
  engine::TextLabel* label = Object().GetComponent<engine::TextLabel>();
  if (!label) return;
  const bool english = StaticData::LanguageNow() == StaticData::ELanguage::English;
  label->SetText(english ? tips[index] : tipsRu[index]);
}

}  // namespace driftwing
