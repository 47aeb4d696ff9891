#pragma once

#include <string>
#include <vector>

#include "boardmode/cases/booster_tutorial.h"
#include "boardmode/cases/case_popup.h"
#include "boardmode/cases/rules/case_layout.h"

namespace Brevano {

/// The case board. It shows what each case holds, closes and mixes them, lets the player choose with the help of the
/// boosters, and empties the choice into the holders. An instance serves one board.
class ChooseCasePopup final : public CasePopup {
 public:
  static constexpr const char* kPopupName = "ChooseCase";
  using Cases = std::vector<Ref<UICase>>;

  Ref<Node> caseContainer;
  float caseContainerTopPadding = 60;
  float caseContainerBottomPadding = 60;
  // The banners, which take turns.
  Ref<Node> bringCaseOnText;
  Ref<Node> followCaseText;
  Ref<Node> chooseCaseText;
  Ref<Node> selectedCaseContainer;
  /// Where a single chosen case goes.
  Ref<Node> selectedCasePos;
  /// The backdrop of the golden show, behind the chosen case.
  Ref<Node> goldenContainerImage;
  BoosterButtons boosterButtons;
  Ref<BoosterTutorial> boosterTutorial;

  /// Once, when the balls have been gathered. The popup then hides.
  Signal<const CaseChoice&> OnChooseCaseDone;

  /// At once, over whatever is showing.
  static Ref<ChooseCasePopup> Show(CaseBoardSetup setup, BallHolders holders);

  const Cases& ValiCases() const { return valiCases; }
  const Cases& ChosenValis() const { return chosenValis; }
  bool IsChoiceOpen() const { return isWaitingCaseChooseDone; }
  Vec2 GetCasePosition(int index) const;

  // The boosters' buttons. Each asks first, and acts only while the choice is open.
  void OnUseBoosterChooseCase() { AskToUse(kX2Case); }
  void OnUseBoosterHighestCase() { AskToUse(kHighestCases); }
  void OnUseBoosterShuffleCase() { AskToUse(kShuffleCase); }

  /// The two arguments of `Show`.
  void SetParams(const kivra::Params& params) override;
  void OnFrame() override;

 private:
  // Layout, show and swaps: choose_case_popup.cpp
  void OnShow() override;
  void OnWillHide() override;
  void PauseForAppOpenAd();
  /// Makes a tween one of those that an app-open advertisement pauses.
  Tween Listed(Tween tween) const { return tween.Link(listSeq); }
  Tween Interval(float seconds) const { return Listed(Tween::Sequence(this).AppendInterval(seconds)); }
  static CaseContents ContentsOf(const Cases& cases);

  float GetCaseSize() const { return layout.CaseSize(); }
  float GetCaseContainerWidth() const;
  void UpdateCaseContainerHeight();
  UICase& GetValiCase(const CaseContent& content);
  void PutCasesOnTheirSlots();
  void SortCasesForReading();

  Routine AnimateTextIn(Ref<Node> text);
  Routine BringCasesOn();
  void InitValiCases();
  Routine ShowAdditionalValiCases();
  Routine ShowCase(float caseDelay);
  Routine OpenOneByOne(float caseDelay);
  void CloseCases();
  Routine OnShowCaseDone();
  Routine SwapCase();
  void Swap(UICase& first, UICase& second);
  Routine OnSwapCaseDone();

  // The choice, its opening and its balls: case_choice.cpp
  void OpenChoice(bool animateButtons);
  void CloseChoice();
  void ShakeWaitingCases();
  bool IsChosen(const Ref<UICase>& valiCase) const;
  void OnCaseSelected(UICase& valiCase);
  Routine PresentChoice();
  Tween MoveToFront(int chosenIndex);
  void OnChosenCaseClick();
  bool DrawGolden();
  Routine TurnGolden(Ref<UICase> chosen);
  void ShowGoldenCaseJackpotTooltip();
  void ListenForOpening();
  void OnCaseOpenAnimationDone();
  Routine OnAnimBallDrop(Ref<UICase> chosenVali, Ref<BallCountIngame> holder);
  bool IsOneColoured() const;
  int ChosenBalls(bool green) const;
  void OnGreenBallsGathered();
  void OnRedBallsDelivered(int count);
  void TrackPickup(const std::string& ballInfo) const;
  Routine Finish();

  // The boosters: case_boosters.cpp
  void ShowBoosterButtons(bool isShow, bool doAnim);
  bool CanUse(Booster booster) const { return isWaitingCaseChooseDone && setup.canUseBooster[booster]; }
  void AskToUse(Booster booster);
  void Use(Booster booster);
  void HighlightHighestCase(int count = 2);
  void ShuffleOnCheatKey();
  Routine ShuffleCases();
  Tween Whirl(const CaseContents& contents);
  void Refill(UICase& valiCase, const CaseContent& content) const;
  Routine ShowShuffled(CaseContents contents);

  CaseBoardSetup setup;
  CaseLayout layout;
  Cases valiCases;
  Cases chosenValis;
  Ref<Node> currentText;

  Scope listSeq;
  bool isPaused = false;

  bool isWaitingCaseChooseDone = false;
  /// How long the cases have stood still while the choice is open.
  float curTime = 0;

  bool isUsingBoosterChooseCase = false;
  bool isUsingBoosterHighestCase = false;
  bool isShuffleAnimating = false;
  std::vector<std::string> usedBoosterThisRound;
  Tween boosterButtonsSeq;

  bool isGoldenCase = false;
  Tween scaleSeq;
  /// Red balls that have reached their holder.
  int remainRedBall = 0;
  bool chooseCaseDoneInvoked = false;
};

}  // namespace Brevano
