#pragma once
// One JSON line (UTF-8, no line break) of what a player sees, for scripted
// runs: `frame` (frames run so far), `texts` (object name to text, for every
// active text label and world text, in scene order; a name seen again keeps
// its first text), `buttons` (the names of the buttons a press would
// reach now, in scene order) and `state_hash` (the whole game state's hash,
// engine/StateHasher.h, as 16 hexadecimal digits).

#include <string>

namespace engine {
class Scene;
}

namespace driftwing {

std::string DumpScene(const engine::Scene& scene);

}  // namespace driftwing
