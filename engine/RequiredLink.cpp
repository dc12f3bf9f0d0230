/*
 * Handles a missing link in order: log it, disable the behaviour, then abort if a process-wide
 * flag, preset by the build type, says so.
 */
#include "engine/RequiredLink.h"

#include <cstdlib>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {

#ifdef NDEBUG
bool missingLinkStops = false;
#else
bool missingLinkStops = true;
#endif

}  // namespace

void ReportMissingLink(Behaviour& behaviour, std::string_view link) {
  behaviour.GetScene().Log().Error(TypeName(behaviour) + " on \"" + behaviour.Object().Name() +
                                   "\": required link " + std::string(link) +
                                   " is missing; the behaviour is switched off");
  behaviour.SetEnabled(false);
  // Comes last because abort never returns, so the error must already be logged.
  if (missingLinkStops) std::abort();
}

void SetMissingLinkStops(bool stops) { missingLinkStops = stops; }

}  // namespace engine
