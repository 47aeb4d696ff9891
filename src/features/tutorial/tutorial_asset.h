#pragma once

#include <memory>
#include <string>

#include "core/singleton.h"
#include "definitions/records.h"

namespace kivra {

struct TutorialDetail : BaseData {
  bool allowSkip = false;
  /// A skipped tutorial does not count as played, so it will run again.
  bool resetOnSkip = false;
  /// A free tutorial: it masks no target, and a press of any other button ends it.
  bool nonForce = false;
  /// Must have been played before a trigger starts this one.
  int dependOnTutorial = kNoId;
  /// With a `UITutorialDialog`, and a `UITutorialInstruction`, on the root.
  Template defaultDialog;
  Template defaultInstruction;
  std::string trackingId;
  /// For authors.
  bool drawTable = false;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

struct TutorialStep : BaseData {
  int tutorialId = 0;
  /// Seconds of game time, with touches locked, before the step shows.
  float delayStart = 0;

  std::string dialogTitle;
  std::string dialogContent;
  /// For this step alone, in place of the tutorial's dialog.
  Template customDialog;

  /// A "TXT_" key or plain text, for a step without a dialog.
  std::string instruction;
  /// For authors.
  Template customInstruction;
  bool showOverlay = true;
  bool showHandFocus = true;
  /// Whether the hole has a frame.
  bool showMaskedFocus = true;

  /// After `closeAfterSeconds` of real time, unless the step has found a focus target.
  bool autoCloseStep = false;
  float closeAfterSeconds = 0;
  /// How many presses of the focused button the step takes.
  int rewind = 0;
  /// An interrupted tutorial resumes here.
  bool saveStep = false;
  /// When false the closed step waits for `actionTrigger`, or without one for `TutorialManager::ProcessNextStep`.
  bool autoNextStep = true;
  /// For authors.
  int eventTrigger = kNoId;
  int actionTrigger = kNoId;

  /// A target that appears during the step is focused after `latelyDelay` seconds of game time.
  bool latelyFocus = false;
  float latelyDelay = 0;
  bool skipZoomIn = false;
  bool overridePadding = false;
  Vec2 zoomPadding{0};
  /// In the world, for a focus on a target.
  bool overridePosOffset = false;
  Vec2 zoomPosOffset{0};
  /// On the canvas, for a focus by position.
  bool overrideAnchorPosOffset = false;
  Vec2 zoomAnchorPosOffset{0};

  using BaseData::BaseData;

  bool IsDialog() const { return !dialogTitle.empty() || !dialogContent.empty(); }
  void Fields(Archive& a) override;
};

class TutorialAsset : public SingletonScriptObject<TutorialAsset> {
 public:
  Records<TutorialDetail> tutorials;
  /// Of all tutorials. Each plays its own in the order they have here.
  Records<TutorialStep> steps;

  std::shared_ptr<TutorialDetail> FindTutorial(int tutorialId) const;
  Records<TutorialStep> FindSteps(int tutorialId) const;
  std::shared_ptr<TutorialStep> FindStep(int stepId) const;
  /// The first tutorial that waits for that one.
  std::shared_ptr<TutorialDetail> FindTutorialDependOn(int tutorialId) const;

  void Fields(Archive& a) { a("tutorials", tutorials)("steps", steps); }
};

}  // namespace kivra
