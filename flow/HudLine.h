#pragma once
// The small line over gameplay: the level being played, as shown to the
// player, and the lives left, in the language of the moment. Its label's
// object is shown only while the session shows gameplay.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

namespace driftwing {

class HudLine : public engine::Behaviour {
 public:
  engine::Ref<engine::TextLabel> line;  // set in the scene, on a child of this object

  // Checks that the scene set the line.
  void OnCreate() override;
  // Late, so that a fight ended this frame (into a menu, maybe under a
  // video that then holds the game) takes its line with it at once.
  void OnLateFrame(float dt) override;

 private:
  // What the line shows now, so that it is written only when that changes.
  int shownLevel = -1;
  int shownLives = -1;
  bool shownEnglish = false;
};

}  // namespace driftwing
