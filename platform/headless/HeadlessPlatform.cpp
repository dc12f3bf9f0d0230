/*
 * Turns each finished frame into a list of texts for IsShown to search, then moves the sound
 * clock, so sounds started during a frame carry the time before that step.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>

#include "engine/DrawList.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "engine/WorldText.h"

namespace platform::headless {

void HeadlessPlatform::Present(const engine::Scene& scene) {
  engine::DrawList list;
  engine::CollectDrawList(scene, list);
  shownTexts_.clear();
  // The kind tells the component's real type, which the unchecked cast relies on.
  for (const engine::DrawItem& item : list.screen)
    if (item.kind == engine::DrawKind::Label)
      shownTexts_.push_back(static_cast<const engine::TextLabel*>(item.component)->Text());
  for (const engine::DrawItem& item : list.world)
    if (item.kind == engine::DrawKind::WorldText)
      shownTexts_.push_back(static_cast<const engine::WorldText*>(item.component)->Text());
  audio_.Advance(1.0 / engine::kFramesPerSecond);
}

// Only a whole, exact text matches, not a part of one.
bool HeadlessPlatform::IsShown(const std::string& text) const {
  return std::find(shownTexts_.begin(), shownTexts_.end(), text) != shownTexts_.end();
}

}  // namespace platform::headless
