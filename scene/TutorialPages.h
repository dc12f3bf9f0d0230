#pragma once
// The tutorial's group: its first child "Pages" holds the five pages,
// "Step1" to "Step5", each a title, a picture and a few lines in both
// languages (Translate), and the next button "BtnNext", whose caption the
// controller writes. The pages explain steering, the automatic guns,
// upgrades, bases and the pilots' skill levels. Pictures are drawn in the
// world, above the middle of the screen, between the title and the text.

#include "engine/Button.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace driftwing {

struct Tutorial {
  engine::Ref<engine::Button> next;  // the session wires it to NextTutorial
};

Tutorial BuildTutorial(engine::SceneObject& container);

}  // namespace driftwing
