#pragma once
// Links a behaviour cannot work without: a component beside it, a part the
// scene builder hands it, an object it finds by name. Each is checked once,
// when the behaviour is created (OnCreate). A missing one is a fault in how
// the scene was built, never a state of play: it is logged as an error that
// names the behaviour, its object and the link; the behaviour switches
// itself off (it would only run on half its parts); and a debug build stops
// there. Parts that are optional by design keep a plain check where they
// are used, with a word on why they may be absent.

#include <string_view>

#include "engine/Behaviour.h"

namespace engine {

// Logs `link` as missing for `behaviour` and switches the behaviour off;
// then stops the program if missing links stop it.
void ReportMissingLink(Behaviour& behaviour, std::string_view link);

// Whether `link` (a pointer, a Ref, a template...) is set; when it is not,
// reports it missing under the name `link`.
template <class L>
bool RequireLink(Behaviour& behaviour, const L& target, std::string_view link) {
  if (static_cast<bool>(target)) return true;
  ReportMissingLink(behaviour, link);
  return false;
}

// Whether a missing link stops the program once its error is logged: yes in
// debug builds, no in release ones. Test programs say no: their log watch
// fails the test that logs it, and a test that miswires a scene on purpose
// can see the error and what the behaviour does next.
void SetMissingLinkStops(bool stops);

}  // namespace engine
