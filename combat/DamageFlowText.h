#pragma once
// A floating damage number: rises and fades, then its behaviour removes
// itself (the text object stays, invisible).

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/WorldText.h"

namespace driftwing {

class DamageFlowText : public engine::Behaviour {
 public:
  // The text becomes the decimal form of `dmg`.
  void SetText(int dmg);

  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  static constexpr float kFadePerSecond = 3;

  engine::Ref<engine::WorldText> TextMesh;
  float MoveSpeed = 1.5f;      // world units per second, up
  float DisappearTime = 2.5f;  // seconds
};

}  // namespace driftwing
