#include "flow/StaticData.h"

#include "engine/Scene.h"

namespace driftwing {

void StaticData::OnCreate() {
  if (i) {
    GetScene().Destroy(*this);
    return;
  }
  i = this;
  Object().SetSurvivesLoads(true);
}

void StaticData::ChangeLanguage() {
  Language = Language == ELanguage::Russian ? ELanguage::English : ELanguage::Russian;
}

StaticData::ELanguage StaticData::LanguageNow() {
  return i ? i->GetLanguage() : ELanguage::English;
}

}  // namespace driftwing
