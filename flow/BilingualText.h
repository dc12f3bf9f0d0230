#pragma once
// A text of the game in its two languages. The one shown follows the
// session data's language at the moment the text is set: English when it is
// English, Russian otherwise (and English while there is no session data,
// the language the session data starts in).

#include "flow/StaticData.h"

namespace driftwing {

struct BilingualText {
  const char* english;
  const char* russian;

  const char* Now() const {
    return StaticData::LanguageNow() == StaticData::ELanguage::English ? english : russian;
  }
};

}  // namespace driftwing
