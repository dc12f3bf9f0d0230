#pragma once
// The screens between and after levels: the results screen (its group
// carries WinLoseMenuContainer; its lines, the ad button and the continue
// button) and the final screen (its message and the button back to the
// menu). The session wires the continue, ad and back buttons.

#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

namespace engine {
class SceneObject;
}

namespace driftwing {

class WinLoseMenuContainer;

struct ResultsScreen {
  engine::Ref<WinLoseMenuContainer> results;
  engine::Ref<engine::Button> advButton, continueButton;
};

struct FinalScreen {
  engine::Ref<engine::TextLabel> message;
  engine::Ref<engine::Button> backToMenu;
};

// Fills the results screen's group `container` and gives it its behaviour.
ResultsScreen BuildResultsScreen(engine::SceneObject& container);
FinalScreen BuildFinalScreen(engine::SceneObject& container);

}  // namespace driftwing
