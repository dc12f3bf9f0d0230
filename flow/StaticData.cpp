/*
 * Keeps the session's values in one shared instance and adds them to the state hash.
 */
#include "flow/StaticData.h"

#include "engine/StateHasher.h"
#include "flow/Singleton.h"

namespace driftwing {

void StaticData::OnCreate() { BecomeTheInstance(i, *this); }

void StaticData::ChangeLanguage() {
  Language = Language == ELanguage::Russian ? ELanguage::English : ELanguage::Russian;
}

StaticData::ELanguage StaticData::LanguageNow() {
  return i ? i->GetLanguage() : ELanguage::English;
}

void StaticData::HashState(engine::StateHasher& hasher) const {
  hasher.Add(Lives);
  hasher.Add(AdvValue);
  hasher.Add(IsSoundOn);
  // The hasher gets the language as its underlying integer: 0 for Russian, 1 for English.
  hasher.Add(static_cast<int32_t>(Language));
}

}  // namespace driftwing
