#pragma once
// The session controller, reached through its static `i`. So far it holds
// what the level's pilots and weapons read: the bullets container, the
// enemies of the level being played, and the colour conversion. The screens,
// the level building and the per-frame check of a level's end join it later.

#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "levels/IEnemy.h"

namespace driftwing {

class GameController : public engine::Behaviour {
 public:
  // The one controller; empty until one is created, and again once it is freed.
  static engine::Ref<GameController> i;

  // The enemies of the level being played, in the order of the level's list.
  std::vector<EnemyRef> Enemies;
  // Parent of bullets, explosions and respawn effects; set in the scene.
  engine::Ref<engine::SceneObject> BulletContainer;

  // The colour of "RRGGBBAA" (eight hexadecimal digits, each channel its byte
  // / 255); throws std::invalid_argument for a shorter or non-hexadecimal text.
  static engine::Color HexRGBAToColor(std::string_view hex) { return engine::HexRGBAToColor(hex); }

  ~GameController() override;
  // The first controller becomes `i` and survives scene loads; a second one
  // removes its own component.
  void OnCreate() override;
};

}  // namespace driftwing
