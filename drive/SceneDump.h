#pragma once
// One JSON line (UTF-8, no line break) of what a player sees, for scripted
// runs, its keys always in this order:
//   frame       frames run so far
//   screens     the screen groups shown, as the session controller's fields
//               name them, and "GamePlay" while gameplay is shown
//   level       the level as shown to the player, 1 to 100
//   lives, adv_value             the session data's lives and ad counter
//   language    "Russian" or "English";  sound: true or false
//   texts       object name to text, for every active text label and world
//               text, in scene order (a name seen again keeps its first text)
//   buttons     the names of the buttons a press would reach now, in scene order
//   player      {dead, shield, shield_max, position [x, y], upgrades: each
//               of the fifteen level fields to its number}
//   enemies     the level's, in its order: [{kind (the EnemyType name),
//               dead, position [x, y]}]
//   state_hash  the whole game state's hash (engine/StateHasher.h), as 16
//               hexadecimal digits
//   immortal    true in a debug run where nothing dies (--immortal); absent
//               otherwise
//   projectiles the number of live (active) projectile objects
//   sounds      the names of the sounds started since the previous dump
//               (the click and the loop included), oldest first; so a dump
//               takes them from the platform's audio

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace driftwing {

std::string DumpScene(const engine::Scene& scene);

// What the headless run's report tells of the session at its end.
struct SessionReport {
  std::vector<std::string> screens;  // as the dump's
  int level = 1;                     // as shown
  int lives = 0;
  int levelsWon = 0;  // over the run
  int deaths = 0;
};
SessionReport ReportSession();

}  // namespace driftwing
