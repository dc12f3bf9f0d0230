/*
 * Tests a component's required links and logs those missing, each with its object's name.
 */
#include "flow/Wiring.h"

#include <cassert>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace driftwing {

bool CheckWiring(const engine::Component& owner, const char* what,
                 std::initializer_list<WiredLink> links) {
  bool all = true;
  for (const WiredLink& link : links) {
    if (link.set) continue;
    engine::Log::Error(std::string(what) + " on '" + owner.Object().Name() + "': " + link.name +
                       " is not set");
    all = false;
  }
  // Asserted after the loop so that each unset link is logged first; with NDEBUG only the returned
  // false remains.
  assert(all && "a required link is not set; see the log");
  return all;
}

}  // namespace driftwing
