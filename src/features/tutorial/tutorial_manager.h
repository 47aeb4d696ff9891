#pragma once

#include <memory>
#include <vector>

#include "core/singleton.h"
#include "features/tutorial/scene_hooks.h"
#include "features/tutorial/tutorial_asset.h"

namespace kivra {

struct ActionData;
class UITutorialDialog;
class UITutorialFocus;
class UITutorialHand;
class UITutorialInstruction;

/// Runs one tutorial at a time, step by step. Its node covers the screen and stays active.
class TutorialManager final : public SingletonMono<TutorialManager> {
 public:
  /// Swallows touches while a step, or its focus, is delayed.
  Ref<Node> lockTouchMask;
  /// Holds all the widgets.
  Ref<Node> container;
  Ref<UITutorialHand> hand;
  Ref<UITutorialFocus> focus;
  Ref<Button> skipButton;

  bool AllowSendTracking = true;
  Signal<const TutorialDetail&> OnTutorialStart;
  /// Not after a skip that resets the tutorial.
  Signal<const TutorialDetail&> OnTutorialEnd;
  /// Also at each repeat.
  Signal<const TutorialStep&> OnTutorialStepEnter;
  Signal<const TutorialStep&> OnTutorialStepExit;

  bool IsTutorialPlaying() const { return tutorial != nullptr; }
  bool NonForceTutorial() const { return tutorial && tutorial->nonForce; }
  bool IsPlaying(TutorialId tutorialId) const { return tutorial && tutorial->id == tutorialId; }
  bool IsPlayingStep(TutorialStepId step) const;
  /// The current step is being repeated.
  bool StepRewinding() const { return stepRewinding; }

  /// At its saved step, if it has one. Logs an error while another runs, and for one that is unknown or has no steps.
  void StartTutorial(int tutorialId);
  /// Moves that tutorial on, if it is the running one; past its last step it ends.
  void ProcessNextStep(int tutorialId);
  void SkipTutorial();
  void EndTutorial(bool bySkip);
  /// Records a tutorial that is not running as played, without events.
  void DropTutorial(int tutorialId);

  // For the handlers of a step

  /// A button on the target becomes the one to press.
  void FocusToTarget(Node& target);
  void FocusToPosition(Vec2 screenPosition, Vec2 focusSize);
  /// Between points of the screen. Unless `allowTouch`, a tap on the instruction no longer moves on.
  void PlayHandDrag(Vec2 from, Vec2 to, float duration, bool allowTouch);
  void ShowInstructionTapToContinue(bool show);
  /// Hiding it destroys it, and closes the step that it was made in.
  UITutorialDialog& CreateCustomDialog(const Template& recipe);

  void RegisterHandlers(const Records<TutorialStepHandler>& handlers);
  void UnregisterHandlers(const Records<TutorialStepHandler>& handlers);
  void RegisterStepFocus(UITutorialStepFocus& stepFocus);
  void UnregisterStepFocus(UITutorialStepFocus& stepFocus);

  void OnCreate() override;

 private:
  using StepEvent = Signal<const TutorialStep&>;

  // A run
  void SetUpWidgets();
  void EndOnOtherButtons();
  void SkipToSavedStep();
  void CompleteTutorial();

  // A step
  void RunNextStep();
  Routine RunStep(std::shared_ptr<TutorialStep> step);
  void ShowDialog(const TutorialStep& step);
  void ShowInstruction(const TutorialStep& step);
  Routine CloseAfter(float seconds);
  void Announce(const StepEvent& event, StepEvent TutorialStepHandler::* handlerEvent) const;
  void DoNext();
  void CloseStep();
  void ReleaseStep();
  void HandleGameAction(const ActionData& action);
  void HideInstruction();

  // The focus
  void Focus(UITutorialStepFocus& stepFocus);
  Routine FocusAfter(Ref<UITutorialStepFocus> stepFocus, float seconds);
  void PointAt(const Node& target);
  void SetFocusedButton(Ref<Button> button);
  void LeaveClicksToFocusedButton();
  Vec2 FromScreen(Vec2 screenPosition) const;

  std::shared_ptr<TutorialDetail> tutorial;
  /// Those still to run.
  Records<TutorialStep> tutorialSteps;
  /// Stays after its close, until the next one begins.
  std::shared_ptr<TutorialStep> currentStep;
  bool stepOpen = false;
  bool stepRewinding = false;
  /// Presses left.
  int rewind = 0;
  /// Steps started in this run.
  int stepCount = 0;

  Ref<UITutorialInstruction> instruction;
  Ref<UITutorialDialog> dialog;
  /// The tutorial's dialog or a custom one, while the step that showed it is open.
  Ref<UITutorialDialog> stepDialog;
  Ref<Button> focusedButton;
  Records<TutorialStepHandler> stepHandlers;
  std::vector<Ref<UITutorialStepFocus>> stepFocuses;

  // These own the listeners that must not outlive the run, or the step. The manager's routines all belong to the step.
  Scope runListeners;
  Scope stepListeners;
};

}  // namespace kivra
