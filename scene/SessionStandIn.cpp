/*
 * Runs a level from build to rebuild. Restart turns the level's enemy list into objects and hands
 * them to the GameController as Enemies; OnFrame reads that list to choose between replaying the
 * level, moving on and letting pilots respawn. OnCreate has to find the factory before the first
 * Restart, which otherwise returns without building anything.
 */
#include "scene/SessionStandIn.h"

#include <vector>

#include "combat/PlayerInput.h"
#include "combat/SceneNames.h"
#include "combat/Ship.h"
#include "engine/Scene.h"
#include "flow/GameController.h"
#include "levels/Base.h"
#include "levels/EnemiesFactory.h"
#include "levels/EnemyAI.h"
#include "levels/LevelsData.h"

namespace driftwing {

void SessionStandIn::OnCreate() { factory = Object().GetComponent<EnemiesFactory>(); }

void SessionStandIn::Restart() {
  GameController* controller = GameController::i.Get();
  if (!controller || !factory || !EnemiesContainer) return;
  // Counts down so that removing a child cannot shift those still to be visited: three children
  // give 2, 1, 0, and none gives no pass.
  if (!controller->Enemies.empty())
    for (size_t k = EnemiesContainer->ChildCount(); k-- > 0;) EnemiesContainer->Child(k).Destroy();
  const auto& enemies = LevelsData::Levels[static_cast<size_t>(LevelsData::GetLevel())].enemies;
  bool hasBase = false;
  // The whole list is scanned before building, since a base listed last still changes the
  // positions and lets the pilots before it respawn.
  for (LevelsData::EnemyType kind : enemies) hasBase = hasBase || LevelsData::IsBase(kind);
  const std::vector<glm::vec2> positions =
      EnemiesFactory::GetPositions(static_cast<int>(enemies.size()), hasBase);
  std::vector<EnemyRef> built;
  for (size_t k = 0; k < enemies.size(); ++k) {
    engine::SceneObject* enemy = factory->InstantiateEnemy(enemies[k], positions[k]);
    if (!enemy) continue;
    enemy->GetTransform().SetPosition({positions[k].x, positions[k].y, 0});
    if (Base* base = enemy->GetComponent<Base>()) built.emplace_back(*base);
    if (EnemyAI* pilot = enemy->GetComponent<EnemyAI>()) {
      built.emplace_back(*pilot);
      if (hasBase) {
        pilot->SetRespawn(true);
        pilot->SetStartPosition(positions[k]);
      }
    }
  }
  controller->Enemies = std::move(built);
  if (player) player->Restart();
  // Switched off first because FreeSpentProjectiles destroys only inactive projectiles.
  if (engine::SceneObject* bullets = GetScene().Find(kBulletsContainerName))
    for (size_t k = 0; k < bullets->ChildCount(); ++k) bullets->Child(k).SetActive(false);
  FreeSpentProjectiles();
}

void SessionStandIn::OnFrame(float dt) {
  GameController* controller = GameController::i.Get();
  if (!controller || !EnemiesContainer || !EnemiesContainer->ActiveInScene()) return;
  // Checked before the win, so losing the ship in the same frame as the last enemy replays the
  // level instead of advancing.
  if (player && player->ship && player->ship->IsDead()) {
    Restart();
    return;
  }
  if (LevelWon()) {
    LevelsData::LevelUp();
    Restart();
  }
  for (const EnemyRef& enemy : controller->Enemies)
    if (EnemyAI* pilot = enemy.As<EnemyAI>()) pilot->TryRespawn(dt);
  // With the period at 5 and frames of 2 seconds, the sum runs 2, 4, 6, then frees and restarts
  // from 0; the extra second is dropped.
  if ((cleanUpTime += dt) < cleanUpPeriod) return;
  cleanUpTime = 0;
  FreeSpentProjectiles();
}

// A dead base wins even with pilots alive, while a living base holds off the win however many
// pilots are down. An empty list counts as won. The controller must exist, which OnFrame checks
// first.
bool SessionStandIn::LevelWon() const {
  const std::vector<EnemyRef>& enemies = GameController::i->Enemies;
  bool allDead = true, baseDead = false;
  for (const EnemyRef& enemy : enemies) {
    const bool dead = !enemy || enemy->IsDead();
    allDead = allDead && dead;
    baseDead = baseDead || (dead && enemy.As<Base>());
  }
  return allDead || baseDead;
}

void SessionStandIn::FreeSpentProjectiles() {
  GameController* controller = GameController::i.Get();
  if (!controller || !controller->BulletContainer) return;
  engine::SceneObject& bullets = *controller->BulletContainer;
  for (size_t k = 0; k < bullets.ChildCount(); ++k)
    if (!bullets.Child(k).ActiveSelf()) bullets.Child(k).Destroy();
}

}  // namespace driftwing
