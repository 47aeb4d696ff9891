#pragma once

#include "features/tutorial/tutorial_manager.h"
#include "ui/kit/kit.h"

// The tutorial widgets in the shared look.

namespace kit {

/// A canvas above the popups with the manager, its mask, its hand and the button "Skip". It also registers the
/// templates that tutorials name: "GuideDialog", whose button is "GotIt", and "GuideInstruction".
kivra::TutorialManager& AddTutorialManager(Node& parent);

/// Makes `target` the thing that those steps point at.
kivra::UITutorialStepFocus& MakeStepFocus(Node& target, std::vector<kivra::TutorialStepId> steps);
/// Starts the tutorial whenever `node` is shown, until it has been played.
kivra::UITutorialTrigger& MakeTutorialTrigger(Node& node, kivra::TutorialId tutorial);

}  // namespace kit
