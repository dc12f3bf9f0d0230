#pragma once
// What a scene's engine keeps for itself and hands its objects: the life
// slots its Refs read, the block pool its objects and components live in,
// the spare vectors their lists reuse, its transforms' change clock, the
// random source and the log. Each
// scene owns one (Scene::Engine), so two scenes in one process, or on two
// threads, share none of it. It is made before the scene's objects and
// freed after the last of them.

#include <cstdint>
#include <memory>

#include "engine/BlockPool.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/SpareVectors.h"

namespace engine {

class Component;
class SceneObject;

struct EngineState {
  EngineState();
  ~EngineState();
  EngineState(const EngineState&) = delete;
  EngineState& operator=(const EngineState&) = delete;

  LifeSlots& slots;  // leased from the process's tables, given back at the end
  BlockPool pool;
  SpareVectors<std::unique_ptr<SceneObject>> childLists;
  SpareVectors<std::unique_ptr<Component>> componentLists;
  SpareVectors<ParticleEffect::Particle> particleLists;
  uint64_t transformClock = 0;  // see Transform::ChangeStamp
  engine::Random random;
  engine::Log log;
};

}  // namespace engine
