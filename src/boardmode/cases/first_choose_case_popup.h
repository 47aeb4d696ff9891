#pragma once

#include "boardmode/cases/case_popup.h"

namespace Brevano {

/// Opens a game: a welcome, then one case of green balls for the player to open and gather.
class FirstChooseCasePopup final : public CasePopup {
 public:
  static constexpr const char* kPopupName = "FirstChooseCase";

  Ref<UICase> valiCase;
  Ref<Node> welcomeText;

  /// With -1, once every ball is in the holder. The popup then hides.
  Signal<int> onChooseCaseDone;

  /// Through the queue.
  static Ref<FirstChooseCasePopup> Show(int ballCount, BallHolders holders);

  /// The two arguments of `Show`.
  void SetParams(const kivra::Params& params) override;

 private:
  void OnShow() override;
  void OnHide() override;

  Routine Welcome();
  Routine ShowHolder();
  Routine BringCaseIn();
  void OnCaseSelected();
  Routine LaunchBalls();
  BallArc DrawArc(const UIBallEffect& ball);
  Routine Finish();

  int ballCount = 0;
  bool isFirstTimePlaying = false;
  std::vector<Vec2> landings;
};

}  // namespace Brevano
