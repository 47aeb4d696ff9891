/*
 * Grows the answers, reveals the offer a second later, lets the hand waver over it and calls
 * `ResetTut`.
 */
#include "game/rounds/tutorial/bonus_choice_page.h"

void BonusChoicePage::Restore() {
  hand->node->SetActive(false);
  trippleBoard->SetActive(false);
  quiz->CollapseAnswers();
}

Routine BonusChoicePage::BeginTutorial() {
  co_await quiz->GrowAnswers();
  co_await GameSeconds(1);
  trippleBoard->SetActive(true);
  hand->node->SetActive(true);
  co_await hand->Waver(hand1, hand2);
  ResetTut();
}
