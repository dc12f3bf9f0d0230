#pragma once
// An enemy base: it does not move, shows its shield as a number on itself,
// takes hits from projectiles whose guns may hurt it, and explodes when a hit
// is as large as its remaining shield. Destroying it wins the level.

#include "combat/AliveBehaviour.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/WorldText.h"
#include "levels/IEnemy.h"

namespace engine {
struct Contact;
}

namespace driftwing {

class Base : public AliveBehaviour, public IEnemy {
 public:
  float shield = 500;          // remaining shield; each template may set its own
  engine::Template explosion;  // a particle effect

  bool IsDead() const override { return AliveBehaviour::IsDead(); }
  engine::SceneObject& EnemyObject() const override { return Object(); }
  // A hit smaller than the shield takes from it; one as large or larger (and
  // at least 1) explodes the base, the shield keeping its last value.
  // `isDeadly` plays no part.
  void TakeDmg(int dmg, bool isDeadly) override;

  void OnCreate() override;
  void OnFrame(float dt) override;
  void OnContact2D(const engine::Contact& contact) override;
  void HashState(engine::StateHasher& hasher) const override;

 private:
  void Explode();
  void ShowShield();

  engine::Ref<engine::WorldText> textMesh;
};

}  // namespace driftwing
