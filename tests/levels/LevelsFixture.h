#pragma once
// The combat arena plus what the level's enemies need: a still player's
// ship, the session controller wired to it (tests/flow/WiredController.h), and
// builders for enemy ships with a pilot, colourable parts and a gun.

#include <gtest/gtest.h>

#include "combat/ShipFire.h"
#include "controls/PlayerInput.h"
#include "engine/MeshRenderer.h"
#include "flow/GameController.h"
#include "levels/EnemyAI.h"
#include "tests/combat/CombatFixture.h"
#include "tests/flow/WiredController.h"

namespace driftwing::testing {

class LevelsTest : public CombatTest {
 protected:
  LevelsTest() {
    player = &MakeShip({0, -3, 0});
    player->SetName(kPlayerName);
    MovementOf(*player).maxSpeed = 0;
    player->AddComponent<PlayerInput>();
    AddWiredController(scene, *player, *bullets);
  }

  // An enemy ship with its pilot: a sprite on the ship, a 3D model, two
  // engine effects and one gun, which fires only when a test asks it to.
  // Still and unable to turn, so its nose stays where it was put.
  engine::SceneObject& MakePilot(glm::vec3 position = {0, 0, 0}, float degrees = 0) {
    engine::Template recipe("EnemyShip", [this](engine::SceneObject& root) {
      root.SetLayer(kCrash2DLayer);
      root.AddComponent<engine::Rigidbody2D>(1.0f);
      root.AddComponent<engine::Collider2D>(engine::CircleShape{0.26f});
      root.AddComponent<engine::SpriteRenderer>(nullptr, glm::vec2(0.7f), engine::Color{});
      auto& ship = root.AddComponent<Ship>();
      ship.explosion = CountedEffect("Explosion", explosions);
      auto& movement = root.AddComponent<ShipMovement>();
      movement.maxSpeed = 0;
      movement.rotationSpeed = 0;
      auto& pilot = root.AddComponent<EnemyAI>();
      pilot.pfRespawn = CountedEffect("Respawn", respawns);
      pilot.shipMeshRenderer3d = root.CreateChild("Model3d").AddComponent<engine::MeshRenderer>();
      for (const char* name : {"EngineLeft", "EngineRight"}) {
        engine::SceneObject& effect = root.CreateChild(name);
        effect.AddComponent<engine::ParticleEffect>();
        pilot.EnginesToColor.emplace_back(effect);
      }
      engine::SceneObject& point = root.CreateChild("MainGun");
      point.GetTransform().SetLocalPosition({0, 0.42f, 0});
      auto& gun = point.AddComponent<ShipFire>();
      gun.bulletPrefab = BulletTemplate();
      gun.timeToFire = gun.timeToFireMax = 1e6f;
      pilot.FirePoints.emplace_back(gun);
    });
    return scene.Instantiate(recipe, position, engine::RotationZ(degrees));
  }

  static EnemyAI& PilotOf(engine::SceneObject& o) { return *o.GetComponent<EnemyAI>(); }
  static ShipFire& GunOf(engine::SceneObject& o) {
    return *o.GetComponentInChildren<ShipFire>(true);
  }
  // The player's ship put at `position`, where the pilots read it next frame.
  void PutPlayer(glm::vec3 position) { player->GetTransform().SetPosition(position); }

  engine::SceneObject* player = nullptr;
  int respawns = 0;
};

}  // namespace driftwing::testing
