#pragma once
// Links a behaviour cannot work without, checked once when it is created:
// a scene wired wrong says so at once (an error in the log naming the
// behaviour, its object and the link, and an assertion in debug builds)
// rather than leaving a screen silently blank later.

#include <initializer_list>

namespace engine {
class Component;
}

namespace driftwing {

struct WiredLink {
  const char* name;  // the field, as the header names it
  bool set;
};

// Whether every link in `links` is set; logs each one that is not.
bool CheckWiring(const engine::Component& owner, const char* what,
                 std::initializer_list<WiredLink> links);

}  // namespace driftwing
