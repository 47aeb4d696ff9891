/*
 * Leads the player through the tutorial pages of one round and then starts that round. OnShow
 * picks the round from the saved tutorialStep and shows its first page; NextTut moves on by one
 * page. Both the last page and the skip button end in EndTutorial, which saves the progress, hides
 * the dialog and raises the round's event.
 */
#include "game/rounds/tutorial/tutorial_dialog.h"

#include "game/rounds/tutorial/ingame_tutorial_manger.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/game_event.h"

namespace {

constexpr Color kDotGrey{0.5f, 0.5f, 0.5f, 1};

const IngameTutorialManger::Tutorial& TutorialOf(int round) { return IngameTutorialManger::Ins()->rounds.at(round); }

Signal<>& StartOf(int round) {
  if (round == 0) return *GameEvent::firstRound;
  return round == 1 ? *GameEvent::secondRound : *GameEvent::thirdRound;
}

}  // namespace

Ref<TutorialDialog> TutorialDialog::Show() { return BasePopup::Show<TutorialDialog>(kPopupName); }

void TutorialDialog::OnShow() {
  BasePopup::OnShow();
  const int seen = PlayerSaveData::Ins()->tutorialStep;
  // Saved steps 0 and 1 select rounds 0 and 1; any other value, such as 2 or 5, selects round 2.
  currentRound = seen == 0 || seen == 1 ? seen : 2;
  // The page is chosen before its group and panel are switched on, so no other page of the group
  // starts playing first.
  DoTutorial(currentRound, 0);
  TutorialOf(currentRound).group->SetActive(true);
  IngameTutorialManger::Ins()->tutPnl->SetActive(true);
}

void TutorialDialog::DoTutorial(int round, int step) {
  const auto& tutorial = TutorialOf(round);
  currentStep = step;
  OnMCTalk(std::string(GameDefine::mcTalk[round][step]));
  // With three dots, step 2 is the last, as 2 + 1 == 3. NextTut makes the same test, so the label
  // and the action agree.
  txtButtonNext->SetText(step + 1 == std::ssize(tutorial.dots) ? "Close" : "Next");
  for (int page = 0; page < std::ssize(tutorial.pages); ++page) {
    tutorial.dots[page]->color = page == step ? highLightDot : kDotGrey;
    tutorial.pages[page]->SetActive(page == step);
  }
}

void TutorialDialog::NextTut() {
  if (currentStep + 1 == std::ssize(TutorialOf(currentRound).dots)) return EndTutorial();
  DoTutorial(currentRound, currentStep + 1);
}

void TutorialDialog::EndTutorial() {
  // A second tap while the dialog is closing would otherwise advance tutorialStep twice and raise
  // the event again.
  if (UIPopup().IsHiding()) return;
  ++PlayerSaveData::Edit().tutorialStep;
  Hide();
  StartOf(currentRound).Raise();
}

void TutorialDialog::OnWillHide() {
  BasePopup::OnWillHide();
  Log::Info("Closing the tutorial of round {0}", currentRound + 1);
  TutorialOf(currentRound).group->SetActive(false);
  IngameTutorialManger::Ins()->tutPnl->SetActive(false);
}
