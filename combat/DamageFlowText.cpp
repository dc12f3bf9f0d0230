/*
 * Lifts the text and lowers its alpha frame by frame, until the behaviour destroys itself at zero
 * alpha.
 */
#include "combat/DamageFlowText.h"

#include <string>

#include "engine/RequiredLink.h"
#include "engine/Scene.h"

namespace driftwing {

void DamageFlowText::OnCreate() {
  TextMesh = Object().GetComponent<engine::WorldText>();
  engine::RequireLink(*this, TextMesh, "WorldText (same object)");
}

void DamageFlowText::SetText(int dmg) {
  if (TextMesh) TextMesh->SetText(std::to_string(dmg));  // else reported on creation
}

void DamageFlowText::OnFrame(float dt) {
  GetTransform().SetPosition(GetTransform().Position() + glm::vec3(0, MoveSpeed * dt, 0));
  DisappearTime -= dt;
  if (DisappearTime <= 0) return;
  engine::Color color = TextMesh->GetColor();
  // A text that starts at alpha 1 fades out in about a third of a second, well inside the initial
  // 2.5 seconds of DisappearTime.
  color.a -= kFadePerSecond * dt;
  TextMesh->SetColor(color);
  if (color.a <= 0) GetScene().Destroy(*this);
}

}  // namespace driftwing
