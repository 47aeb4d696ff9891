/*
 * Connects the objects of a scene to the `TutorialManager`. Handlers and focus targets enter its
 * lists when enabled and leave them when disabled, so a step finds those that are active at that
 * moment. A trigger asks the manager to start a tutorial, after a look at what has been played.
 */
#include "features/tutorial/scene_hooks.h"

#include "features/tutorial/tutorial_manager.h"
#include "features/tutorial/user_tutorial.h"

namespace kivra {

void TutorialHandler::OnEnable() {
  if (const auto manager = TutorialManager::Ins()) manager->RegisterHandlers(stepHandlers);
}

void TutorialHandler::OnDisable() {
  if (const auto manager = TutorialManager::Existing()) manager->UnregisterHandlers(stepHandlers);
}

const std::vector<int>& UITutorialStepFocus::StepIds() {
  // Once filled, the list ignores later changes to `tutorialStepIds`; while that is empty, the
  // copy is tried again at each call.
  if (stepIds.empty()) stepIds.assign(tutorialStepIds.begin(), tutorialStepIds.end());
  return stepIds;
}

bool UITutorialStepFocus::IsTargetOf(const TutorialStep& step) { return std::ranges::count(StepIds(), step.id) > 0; }

void UITutorialStepFocus::OnCreate() {
  if (!button) button = node->GetInChildren<Button>();
}

void UITutorialStepFocus::OnEnable() {
  if (const auto manager = TutorialManager::Ins()) manager->RegisterStepFocus(*this);
}

void UITutorialStepFocus::OnDisable() {
  if (const auto manager = TutorialManager::Existing()) manager->UnregisterStepFocus(*this);
}

void UITutorialTrigger::OnEnable() {
  if (activeOnStart) TriggerUpdate();
}

Routine UITutorialTrigger::TriggerUpdate() {
  // The wait lets targets and handlers that are enabled in the same frame register before the
  // first step looks for them.
  co_await NextFrame();
  if (CheckCondition() && !UserTutorial::Ins()->IsTutorialPlayed(tutorialId))
    TutorialManager::Ins()->StartTutorial(tutorialId);
}

bool UITutorialTrigger::CheckCondition() const {
  const auto tutorial = TutorialAsset::Require().FindTutorial(tutorialId);
  // An unknown tutorial passes, which leaves it to `StartTutorial` to log the error.
  return !tutorial || tutorial->dependOnTutorial == kNoId ||
         UserTutorial::Ins()->IsTutorialPlayed(tutorial->dependOnTutorial);
}

}  // namespace kivra
