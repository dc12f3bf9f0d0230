#pragma once
// The tutorial's group: its first child "Pages" holds the pages, "Step1"
// on, each a title, a picture and a few lines in both languages
// (Translate), and the next button, whose caption the controller writes. The pages explain
// steering, the automatic guns, upgrades, bases and the pilots' skill levels. Pictures are drawn in
// the world, above the middle of the screen, between the title and the text.

#include <array>

#include "engine/Button.h"
#include "engine/Ref.h"
#include "flow/SessionNames.h"

namespace engine {
class SceneObject;
}

namespace driftwing {

struct Tutorial {
  // Built switched off; the controller shows one at a time.
  std::array<engine::Ref<engine::SceneObject>, kTutorialPageCount> pages;
  engine::Ref<engine::Button> next;  // the session wires it to NextTutorial
};

Tutorial BuildTutorial(engine::SceneObject& container);

}  // namespace driftwing
