#pragma once

#include <vector>

#include "definitions/typed_ids.h"
#include "engine/widgets/button.h"

// What a scene adds to take part in tutorials. The `TutorialManager` must be in the scene before these are enabled.

namespace kivra {

struct TutorialStep;

/// A scene's answer to one step.
struct TutorialStepHandler {
  /// Only the step's own id is compared.
  TutorialStepId tutorialStep;
  /// Also at each repeat.
  Signal<const TutorialStep&> onEnter;
  Signal<const TutorialStep&> onExit;
};

/// Its handlers are heard while it is enabled.
class TutorialHandler : public Component {
 public:
  Records<TutorialStepHandler> stepHandlers;

  void OnEnable() override;
  void OnDisable() override;
};

/// The thing that some steps point at, while it is enabled.
class UITutorialStepFocus : public Component {
 public:
  /// Its press moves the step on. The first under the node when not set; there need not be one.
  Ref<Button> button;
  /// Of the hole, for a node without a rectangle.
  Vec2 size{0};
  std::vector<TutorialStepId> tutorialStepIds;
  Signal<UITutorialStepFocus&> OnDestroyed;

  /// Worked out once.
  const std::vector<int>& StepIds();
  bool IsTargetOf(const TutorialStep& step);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDestroyed.Raise(*this); }

 private:
  std::vector<int> stepIds;
};

/// Starts a tutorial that has yet to be played.
class UITutorialTrigger : public Component {
 public:
  /// Tries each time it is enabled.
  bool activeOnStart = false;
  TutorialId tutorialId;

  /// Tries in the next frame.
  Routine TriggerUpdate();
  /// Whether the tutorial that this one depends on, if any, has been played.
  virtual bool CheckCondition() const;

  void OnEnable() override;
};

}  // namespace kivra
