/*
 * Drives a tutorial from start to end as a chain of steps. `StartTutorial` sets up the widgets and
 * calls `RunNextStep`, which takes a step off the queue and lets `RunStep` show it. A press, a
 * hidden dialog, a tap or a timer leads to `CloseStep`, which runs the next step or waits for a
 * game action or an outside call. `ReleaseStep` stands between any two steps and clears the
 * routines, listeners and focus of the old one. Signals are raised in mid-flow and their listeners
 * may end the run, so the state is checked again after some of them.
 */
#include "features/tutorial/tutorial_manager.h"

#include "core/core_events.h"
#include "core/extensions/list_ext.h"
#include "definitions/game/action_definition.h"
#include "engine/render/camera.h"
#include "features/tutorial/ui_tutorial_dialog.h"
#include "features/tutorial/ui_tutorial_focus.h"
#include "features/tutorial/ui_tutorial_hand.h"
#include "features/tutorial/ui_tutorial_instruction.h"
#include "features/tutorial/user_tutorial.h"
#include "tracking/tracking_manager.h"

namespace kivra {
namespace {

using tracking::TrackingManager;

/// Replaces `widget` by a hidden copy of `recipe`.
template <class Widget>
void Renew(Ref<Widget>& widget, const Template& recipe, Node& container) {
  // The copy of an earlier run goes first, or old widgets would pile up in the container.
  if (widget) widget->node->Destroy();
  widget = recipe.Instantiate(container).SetActive(false).Get<Widget>();
}

void DestroyOnHide(UITutorialDialog& dialog) { dialog.OnHide.Connect(dialog.node, &Node::Destroy); }

}  // namespace

void TutorialManager::OnCreate() {
  // Claims the instance now: the scene's targets and handlers register before the first frame.
  SingletonMono::OnFirstFrame();
  if (container) container->SetActive(false);
  if (skipButton) skipButton->onClick.Connect(this, &TutorialManager::SkipTutorial);
}

// `currentStep` outlives its close, so this still holds while a closed step waits for its action.
bool TutorialManager::IsPlayingStep(TutorialStepId step) const {
  return currentStep && step == TutorialStepId(currentStep->tutorialId, currentStep->id);
}

// A run

void TutorialManager::StartTutorial(int tutorialId) {
  // Starting the running tutorial again is silently ignored, while starting another one is an
  // error. Nothing changes until all the checks have passed.
  if (IsPlaying(tutorialId)) return;
  const auto wanted = TutorialAsset::Require().FindTutorial(tutorialId);
  Records<TutorialStep> steps = TutorialAsset::Require().FindSteps(tutorialId);
  if (!wanted || steps.empty()) return Log::Error("Tutorial {} is unknown or has no steps", tutorialId);
  if (tutorial) return Log::Error("Tutorial {} is running. Can not start tutorial {}", tutorial->name, wanted->name);
  if (!container) return Log::Error("Tutorial {} needs a scene with the tutorial widgets", wanted->name);

  tutorial = wanted;
  tutorialSteps = std::move(steps);
  stepCount = 0;
  SetUpWidgets();
  if (tutorial->nonForce) EndOnOtherButtons();

  OnTutorialStart.Raise(*wanted);
  // A listener may have ended the tutorial, and then there is no run left to go on with.
  if (tutorial != wanted) return;
  if (AllowSendTracking) TrackingManager::OnTutorialBegin(tutorial->trackingId);
  SkipToSavedStep();
  RunNextStep();
}

void TutorialManager::SetUpWidgets() {
  if (tutorial->defaultDialog) {
    Renew(dialog, tutorial->defaultDialog, *container);
  } else {
    Log::Error("Tutorial {} isn't set default dialog", tutorial->name);
  }
  if (tutorial->defaultInstruction) {
    Renew(instruction, tutorial->defaultInstruction, *container);
    // `LeaveClicksToFocusedButton` does nothing while the text is being written, so it has to be
    // called again at the end of the writing.
    instruction->OnWritingEnded.Connect(this, &TutorialManager::LeaveClicksToFocusedButton);
    instruction->OnClicked.Connect(this, &TutorialManager::CloseStep);
  } else {
    Log::Error("Tutorial {} isn't set default instruction", tutorial->name);
  }

  // The fresh dialog and instruction were added after the button and would cover it, so it moves
  // back to the front.
  skipButton->node->SetActive(tutorial->allowSkip).SetAsLastSibling();
  container->SetActive(true);
  focus->NonForce = tutorial->nonForce;
  focus->Hide();
  hand->Hide();
}

// These listeners come before any step's `DoNext`, so they still see which button is the focused one.
void TutorialManager::EndOnOtherButtons() {
  // Covers the buttons found as the run starts; one that is created later does not end the
  // tutorial.
  for (const Ref<Button>& button : Scene::FindComponents<Button>()) {
    button->onClick.Connect(runListeners, [this, button] {
      if (button != focusedButton) EndTutorial(/*bySkip=*/false);
    });
  }
}

// The saved step itself is played again: with steps 11, 12, 13 and 12 saved, 12 and 13 remain.
// When no step has the saved id, the whole list stays.
void TutorialManager::SkipToSavedStep() {
  const int savedId = UserTutorial::Ins()->GetCurrentStep(tutorial->id);
  const auto saved = std::ranges::find(tutorialSteps, savedId, &TutorialStep::id);
  if (saved != tutorialSteps.end()) tutorialSteps.erase(tutorialSteps.begin(), saved);
}

void TutorialManager::SkipTutorial() {
  if (!tutorial) return;
  // Kept aside because `ReleaseStep` clears `stepDialog`. The release must come before the hiding,
  // since `OnHide` would otherwise close the step and start the next one.
  const Ref<UITutorialDialog> shown = stepDialog;
  ReleaseStep();
  if (shown && shown != dialog) shown->Hide();
  // The manager lets go of the dialog at once, and the dialog destroys itself when it has hidden.
  // A new run can then make its own copy without cutting this one short.
  if (const Ref<UITutorialDialog> released = std::exchange(dialog, nullptr)) {
    DestroyOnHide(*released);
    released->Hide();
  }
  if (AllowSendTracking) TrackingManager::OnTutorialSkipped(tutorial->trackingId, stepCount);
  EndTutorial(/*bySkip=*/true);
}

void TutorialManager::CompleteTutorial() {
  // Sent before `EndTutorial`, which clears the `tutorial` that it reads.
  if (AllowSendTracking) TrackingManager::OnTutorialCompleted(tutorial->trackingId);
  EndTutorial(/*bySkip=*/false);
}

// The widgets are put away even when nothing is running; the rest needs a tutorial.
void TutorialManager::EndTutorial(bool bySkip) {
  HideInstruction();
  hand->Hide();
  focus->Hide();
  skipButton->node->SetActive(false);
  SetFocusedButton(nullptr);
  if (!tutorial) return;
  runListeners.Reset();
  ReleaseStep();

  // Holds the record for the calls below, after `tutorial` has been cleared.
  const auto ended = tutorial;
  const bool counts = !(bySkip && ended->resetOnSkip);
  if (counts) {
    // The tutorial still counts as running here, so a listener that starts another one gets the
    // error from `StartTutorial`.
    OnTutorialEnd.Raise(*ended);
    UserTutorial::Ins()->OnTutorialEnd(ended->id);
  }
  tutorial = nullptr;
  currentStep = nullptr;
  // Comes after the state is cleared, so whatever reacts to this action can start the next
  // tutorial.
  if (counts) CoreEvents::DoAction(ActionDefinition::CompleteTutorial(ended->id), 1);
}

void TutorialManager::DropTutorial(int tutorialId) {
  if (IsPlaying(tutorialId)) return Log::Error("Can not drop Tutorial while tutorial have been playing!");
  UserTutorial::Ins()->OnTutorialEnd(tutorialId);
}

// A step

void TutorialManager::ProcessNextStep(int tutorialId) {
  if (IsPlaying(tutorialId)) RunNextStep();
}

void TutorialManager::RunNextStep() {
  // Also drops a wait for a game action, so that one action can't move the tutorial on twice.
  ReleaseStep();
  if (tutorialSteps.empty()) return CompleteTutorial();

  currentStep = ListExt::Shift(tutorialSteps);
  // An instruction stays up between two steps that both have text, and `Show` replaces its words.
  if (currentStep->instruction.empty()) HideInstruction();
  stepOpen = true;
  stepRewinding = false;
  rewind = currentStep->rewind;
  // Counts from where the run began: after a resume at the third step, that step is number 1 in
  // the tracking.
  ++stepCount;
  RunStep(currentStep);
}

// Holds its own share of the step, as the wait outlasts the call. The step is saved before the
// delay, so an interruption during the delay also resumes here.
Routine TutorialManager::RunStep(std::shared_ptr<TutorialStep> step) {
  if (step->saveStep) UserTutorial::Ins()->SetCurrentStep(tutorial->id, step->id);
  lockTouchMask->SetActive(true);
  co_await GameSeconds(step->delayStart);
  lockTouchMask->SetActive(false);

  step->IsDialog() ? ShowDialog(*step) : ShowInstruction(*step);
  // Announced after the widgets are shown, so a handler can still change them, for instance with
  // `FocusToTarget` or `PlayHandDrag`.
  Announce(OnTutorialStepEnter, &TutorialStepHandler::onEnter);
}

void TutorialManager::ShowDialog(const TutorialStep& step) {
  if (step.customDialog) {
    stepDialog = CreateCustomDialog(step.customDialog);
  } else if (dialog) {
    stepDialog = dialog;
    // Owned by the step: the dialog is shared by the whole run, and a lasting listener would also
    // fire for later steps.
    dialog->OnHide.Connect(stepListeners, [this] { CloseStep(); });
  } else {
    Log::Error("Step {} of tutorial {} has no dialog to show", step.name, tutorial->name);
    // With no dialog there is nothing to hide and so nothing to close the step; it closes itself
    // by way of a zero wait.
    CloseAfter(0);
    return;
  }
  stepDialog->Show(step.dialogTitle, step.dialogContent);
  // The timer hides the dialog, and `OnHide` then closes the step as a press of its button would.
  if (step.autoCloseStep) stepDialog->HideAfter(step.closeAfterSeconds);
}

UITutorialDialog& TutorialManager::CreateCustomDialog(const Template& recipe) {
  UITutorialDialog& custom = *recipe.Instantiate(container).Get<UITutorialDialog>();
  // Not tied to the step, so the dialog is destroyed on hiding even when its step has been
  // released by then.
  DestroyOnHide(custom);
  custom.OnHide.Connect(stepListeners, [this] { CloseStep(); });
  skipButton->node->SetAsLastSibling();
  return custom;
}

void TutorialManager::ShowInstruction(const TutorialStep& step) {
  if (instruction && !step.instruction.empty()) instruction->Show(step.instruction, step.showOverlay);
  // A target wins over the timer: the step then waits for the press, however long it takes. With
  // neither, a tap on the instruction or a handler has to move it on.
  if (const auto target = ListExt::Find(stepFocuses, [&](const auto& each) { return each->IsTargetOf(step); })) {
    Focus(*target);
  } else if (step.autoCloseStep) {
    CloseAfter(step.closeAfterSeconds);
  }
}

Routine TutorialManager::CloseAfter(float seconds) {
  co_await RealSeconds(seconds);
  CloseStep();
}

// A listener may end the tutorial or change the handlers, hence the copies.
void TutorialManager::Announce(const StepEvent& event, StepEvent TutorialStepHandler::* handlerEvent) const {
  const auto step = currentStep;
  event.Raise(*step);
  for (const auto& handler : Records<TutorialStepHandler>(stepHandlers)) {
    if (handler->tutorialStep == step->id) ((*handler).*handlerEvent).Raise(*step);
  }
}

void TutorialManager::DoNext() {
  if (!stepOpen) return;
  // With a `rewind` of 3, the first two presses leave 2 and 1 and repeat the step, and the third
  // closes it. Values of 0 and 1 both close at the first press.
  if (--rewind <= 0) return CloseStep();
  stepRewinding = true;
  Announce(OnTutorialStepEnter, &TutorialStepHandler::onEnter);
}

void TutorialManager::CloseStep() {
  // Several causes can close the same step, such as a press and a timer; the flag lets the first
  // one through and the others do nothing.
  if (!std::exchange(stepOpen, false)) return;
  const auto step = currentStep;
  Announce(OnTutorialStepExit, &TutorialStepHandler::onExit);
  // An exit listener may have ended the tutorial or moved it on. Going on would then skip a step,
  // or read a tutorial that is gone.
  if (currentStep != step) return;

  if (AllowSendTracking) TrackingManager::OnTutorialStepCompleted(tutorial->trackingId, stepCount);
  // The last step ends the tutorial even when `autoNextStep` is false, as there is nothing left to
  // wait for.
  if (step->autoNextStep || tutorialSteps.empty()) return RunNextStep();

  ReleaseStep();
  HideInstruction();
  if (step->actionTrigger == kNoId) return;
  // Connected after `ReleaseStep`, which would have dropped it along with the step's other
  // listeners.
  CoreEvents::OnGameActionEvent->Connect(stepListeners, [this](const ActionData& action) { HandleGameAction(action); });
}

void TutorialManager::HandleGameAction(const ActionData& action) {
  if (action.id == currentStep->actionTrigger) RunNextStep();
}

// Calls off all that the step has under way, which would otherwise act on a later one.
void TutorialManager::ReleaseStep() {
  stepOpen = false;
  StopAllRoutines();
  stepListeners.Reset();
  // The tutorial's dialog is used again by later steps, and a timer left running would hide it
  // under one of them.
  if (const auto shown = std::exchange(stepDialog, nullptr)) shown->CancelHideAfter();
  SetFocusedButton(nullptr);
  // A routine stopped in the middle of its delay never reaches the line that unlocks the touches,
  // so it is done here.
  lockTouchMask->SetActive(false);
  focus->Hide();
  hand->Hide();
}

void TutorialManager::HideInstruction() {
  if (instruction) instruction->Hide();
}

void TutorialManager::ShowInstructionTapToContinue(bool show) {
  if (instruction) instruction->ShowContinueText(show);
}

// The focus

void TutorialManager::FocusToTarget(Node& target) {
  if (const auto button = target.Get<Button>()) SetFocusedButton(button);
  focus->SetStepConfig(currentStep.get());
  focus->FocusToTarget(target);
  PointAt(target);
}

// The hole and the hand share one point, converted to the space of the manager's node.
void TutorialManager::FocusToPosition(Vec2 screenPosition, Vec2 focusSize) {
  const Vec2 position = FromScreen(screenPosition);
  focus->SetStepConfig(currentStep.get());
  focus->FocusToPosition(position, focusSize);
  if (currentStep && currentStep->showHandFocus) hand->Show(position);
}

void TutorialManager::PlayHandDrag(Vec2 from, Vec2 to, float duration, bool allowTouch) {
  if (!allowTouch && instruction) instruction->EnableClick(false);
  hand->PlayDrag(FromScreen(from), FromScreen(to), duration);
}

void TutorialManager::Focus(UITutorialStepFocus& stepFocus) {
  const Node& target = *stepFocus.node;
  SetFocusedButton(stepFocus.button);
  focus->SetStepConfig(currentStep.get());
  // A node without a rectangle gives nothing to frame, so the hole takes its place from the node
  // and its size from the component.
  if (target.Size() != Vec2(0)) {
    focus->FocusToTarget(target);
  } else {
    focus->FocusToPosition(node->WorldToLocal(target.WorldPosition()), stepFocus.size);
  }
  PointAt(target);
}

// The target may be destroyed or disabled during the wait, so it is checked again before the
// focus. The end of the step stops the routine.
Routine TutorialManager::FocusAfter(Ref<UITutorialStepFocus> stepFocus, float seconds) {
  lockTouchMask->SetActive(true);
  co_await GameSeconds(seconds);
  lockTouchMask->SetActive(false);
  if (stepFocus && stepFocus->IsActiveAndEnabled()) Focus(*stepFocus);
}

void TutorialManager::PointAt(const Node& target) {
  if (currentStep && currentStep->showHandFocus) hand->Show(target);
}

void TutorialManager::SetFocusedButton(Ref<Button> button) {
  // The old link goes first even when the same button is set again, as `Focus` followed by
  // `FocusToTarget` may do; otherwise one press would count twice.
  if (focusedButton) focusedButton->onClick.Disconnect(this, &TutorialManager::DoNext);
  focusedButton = std::move(button);
  if (focusedButton) focusedButton->onClick.Connect(this, &TutorialManager::DoNext);
  LeaveClicksToFocusedButton();
}

void TutorialManager::LeaveClicksToFocusedButton() {
  // Without a focused button, taps on the instruction must keep working, since they may be the one
  // way on. During the writing they are left alone too, until `OnWritingEnded` calls back.
  if (!focusedButton || !instruction || instruction->Writing()) return;
  instruction->EnableClick(false);
  instruction->ShowContinueText(false);
}

Vec2 TutorialManager::FromScreen(Vec2 screenPosition) const {
  return node->WorldToLocal(Camera::Main().ScreenToWorld(screenPosition));
}

// Registration

void TutorialManager::RegisterHandlers(const Records<TutorialStepHandler>& handlers) {
  stepHandlers.insert(stepHandlers.end(), handlers.begin(), handlers.end());
}

void TutorialManager::UnregisterHandlers(const Records<TutorialStepHandler>& handlers) {
  ListExt::RemoveAll(stepHandlers, handlers);
}

void TutorialManager::RegisterStepFocus(UITutorialStepFocus& stepFocus) {
  stepFocuses.emplace_back(stepFocus);
  stepFocus.OnDestroyed.Connect(this, &TutorialManager::UnregisterStepFocus);
  // Catches a target that appears after `ShowInstruction` has searched the list. A closed step
  // that waits for its action is passed over, as `stepOpen` is false by then.
  if (stepOpen && currentStep->latelyFocus && stepFocus.IsTargetOf(*currentStep))
    FocusAfter(stepFocus, currentStep->latelyDelay);
}

void TutorialManager::UnregisterStepFocus(UITutorialStepFocus& stepFocus) {
  // Runs on disabling and again on destruction; the second time it finds nothing to erase.
  std::erase(stepFocuses, Ref<UITutorialStepFocus>(stepFocus));
}

}  // namespace kivra
