/*
 * Ties a lease of life slots to the state's lifetime.
 */
#include "engine/EngineState.h"

#include "engine/SceneObject.h"

namespace engine {

EngineState::EngineState() : slots(LifeSlots::Lease()) {}

EngineState::~EngineState() { LifeSlots::Return(slots); }

}  // namespace engine
