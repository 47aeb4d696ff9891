/*
 * Puts the stage back to its starting state and switches the backdrops for right and wrong.
 * `ClearStage` gathers the resets of plates, holes and drop, but leaves the money slots and their
 * labels to `ClearSlots`, which is called on its own.
 */
#include "game/rounds/colors.h"
#include "game/rounds/game_manager.h"

Color GameManager::DropColor() const {
  if (IsGreenDrop()) return RoundColors::kGreen;
  // Outside a green drop the colour depends on the backdrop, so `ShowOutcome(false)` has to come
  // first for red.
  return bgWrong->IsActiveSelf() ? RoundColors::kRed : RoundColors::kWhite;
}

void GameManager::ShowOutcome(bool right) {
  bgRight->SetActive(right);
  bgWrong->SetActive(!right);
}

void GameManager::HideOutcome() {
  bgRight->SetActive(false);
  bgWrong->SetActive(false);
}

void GameManager::ResetSteps(int count) {
  for (int i = 0; i < std::ssize(txtQuestionStep); ++i) {
    txtQuestionStep[i]->node->SetActive(i < count);
    txtQuestionStep[i]->color = RoundColors::kGrey;
  }
}

void GameManager::ResetPlates(const AnswerSet& set) {
  for (const Ref<AnswerBoard>& plate : set.txtAnswers) plate->Reset();
  for (const Ref<Image>& circle : set.pickAnswerCircles) {
    circle->node->SetActive(false);
    circle->sprite = unpickAnswer;
  }
  // Forgotten along with the circles, or `PickedIndex` would still report the old pick.
  lastPickAnswer = nullptr;
  lastPickBoard = nullptr;
}

void GameManager::HideAnswerGroups() {
  for (const AnswerSet& set : answerSets) set.answerGroup->SetActive(false);
}

void GameManager::ResetHoles() {
  for (int hole = 0; hole < kHoleCount; ++hole) {
    // A tween still running would go on changing the image after the reset.
    Tween::KillAll(pickingHole[hole]);
    pickingHole[hole]->color = RoundColors::kWhite;
    pickingHole[hole]->node->SetActive(false);
    MarkerOf(hole).SetActive(false);
  }
}

void GameManager::ResetDrop() {
  totalMoneyInRound = countDropBall = soundPiority = 0;
  listMoneyIndexInRound.clear();
  saveStatusMaskIndex.clear();
  isBallDropingRound1 = hasBallTouchDown = false;
}

void GameManager::ClearStage() {
  HideAnswerGroups();
  // Resets only the current set of plates, whereas the groups of all sets are hidden above.
  ResetPlates(Plates());
  ResetHoles();
  ResetDrop();
  HideOutcome();
  OpenAllCells();
  pnlQuestionBG->SetActive(false);
}

void GameManager::ClearSlots() {
  for (const Ref<MoneySlot>& slot : slots) slot->Clear();
  txtMillion->node->SetActive(false);
  for (const Ref<Image>& label : moneyDropMask) {
    label->sprite = normalDropMoneyMask;
    label->node->SetActive(false);
  }
}

void GameManager::OpenDecor() { decorMask->MoveTo(kDecorOpen, 1).Ease(Ease::InOutBounce); }
