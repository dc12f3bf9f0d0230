#pragma once
// The parts every ship of the scene is built from: a body on the crash layer
// 11 with its hull collider, the banking 3D model, the shield bar that keeps
// its world orientation and the 3D shield bubble. Its guns and engines are
// its equipment (ShipEquipment); the player's ship and the enemy hull add
// their own settings.

#include <memory>

#include "engine/Color.h"
#include "engine/Template.h"
#include "engine/VectorArt.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace driftwing {

class Ship;
class ShipMovement;

inline constexpr float kShipSize = 0.7f;     // world units, nose to tail
inline constexpr float kHullRadius = 0.26f;  // the crash and hit circle
inline constexpr float kGunOffset = 0.42f;   // the muzzle, clear of the hull circle

struct ShipLook {
  std::shared_ptr<const engine::VectorArt> model;
  engine::Color hull;      // the model's colour
  engine::Color glow;      // the engine flames at their coolest
  engine::Color barColor;  // the shield bar when it has not been hit lately
  engine::Color explosion;
};

struct ShipParts {
  Ship& ship;
  ShipMovement& movement;
  engine::MeshRenderer& model;
  engine::SceneObject& shieldBar;
};

// Fills `root` with the parts.
ShipParts BuildShipParts(engine::SceneObject& root, const ShipLook& look);

}  // namespace driftwing
