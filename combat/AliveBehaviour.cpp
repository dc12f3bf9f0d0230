/*
 * Restart clears only the death flag; immortal keeps its value.
 */
#include "combat/AliveBehaviour.h"

namespace driftwing {

void AliveBehaviour::Restart() { isDead = false; }

}  // namespace driftwing
