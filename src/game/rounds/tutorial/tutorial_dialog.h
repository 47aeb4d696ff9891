#pragma once

#include <string>

#include "engine/render/text.h"
#include "ui/base_popup.h"

/// Pages through the tutorial of the round that is due, then raises that round's `GameEvent`. A plain `Hide()` puts
/// the tutorial away unseen, and raises nothing.
class TutorialDialog final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "TutorialDialog";

  Ref<Text> txtButtonNext;
  Ref<Text> txtMc;
  Color highLightDot;

  static Ref<TutorialDialog> Show();

  /// Both count from 0.
  void DoTutorial(int round, int step);
  void NextTut();
  void OnSkipTutorial() { EndTutorial(); }
  void OnMCTalk(std::string txt) { txtMc->SetText(std::move(txt)); }

 private:
  void OnShow() override;
  void OnWillHide() override;
  void EndTutorial();

  int currentRound = 0;
  int currentStep = 0;
};
