/*
 * Drops a page's balls, records the slots where they land and turns those slots into a sum of
 * money. BeginTutorial only loads the balls and opens the gate; from there the ballReachBottom
 * event leads to OnBallReachBottom, which fills saveIndex and calls the derived page's OnLanded.
 * That page calls Reveal for each landing and Settle after the last. Restore must empty saveIndex
 * before a new loop, or further landings are ignored.
 */
#include "game/rounds/tutorial/scoring_page.h"

#include "game/rounds/colors.h"
#include "game/rounds/rules.h"
#include "game/shell/game_event.h"
#include "game/shell/money_text.h"

void ScoringPage::OnCreate() {
  // Read once, before any loop has moved the receipt, so that ShowReceipt can put it back.
  orginMoneyReceiptPos = Receipt().Position();
  GameEvent::ballReachBottom->Connect(this, &ScoringPage::OnBallReachBottom);
}

void ScoringPage::Restore() {
  saveIndex.clear();
  board->Reset();
  for (const Ref<Image>& label : moneyDropMask) {
    label->sprite = dropNormal;
    label->node->SetActive(false);
  }
  balance->SetActive(false);
  Receipt().SetActive(false);
}

Routine ScoringPage::BeginTutorial() {
  co_await GameSeconds(1);
  for (int ball = 0; ball < std::ssize(holes); ++ball) board->Load(ball, holes[ball], BallColor());
  board->OpenGate();
}

void ScoringPage::OnBallReachBottom(int index, Ref<Node> /*ball*/) {
  // The event also reaches this page while it is hidden, and may come again after the last ball.
  // With the check, `place` stays below the number of holes, so moneyDropMask needs at least that
  // many labels.
  if (!node->IsActiveInHierarchy() || HaveAllLanded()) return;
  const int place = static_cast<int>(saveIndex.size());
  // Recorded before OnLanded, since HaveAllLanded and Reveal both read it. If the first ball lands
  // in slot 4, place 0 holds 4.
  saveIndex.push_back(index);

  Node& label = moneyDropMask[place]->node->SetActive(true);
  label.GetInChildren<Text>()->SetText(std::string(RoundRules::SlotTextsIn(round)[index]));
  board->slots[index]->dropBottomMask->node->SetActive(true);
  board->slots[index]->sparks->Play();
  OnLanded(place);
}

void ScoringPage::Reveal(int place, bool won) {
  MoneySlot& slot = *board->slots[saveIndex[place]];
  // Flattened first, so that the bar rises from no height.
  slot.statusMask->node->SetScale({1, 0});
  slot.RaiseStatus(won ? moneyRight : moneyFalse);
  slot.txtMoneyOnBar->node->SetActive(true);
  moneyDropMask[place]->sprite = won ? dropRight : dropFalse;
}

Routine ScoringPage::Settle(bool won, float balanceSeconds) {
  int sum = 0;
  // Two balls in the same slot count twice.
  for (const int slot : saveIndex) sum += RoundRules::SlotMoneyIn(round)[slot];

  board->ShowOutcome(won);
  co_await GameSeconds(1.5);
  ShowReceipt(sum, won);
  co_await GameSeconds(0.5);
  SendReceiptAway(won);
  co_await GameSeconds(1);

  Receipt().SetActive(false);
  balance->SetActive(true);
  // With slots worth 100 and 200, a win counts from 0 up to 300 and a loss from 300 down to 0.
  CountMoney(txtMoneyBalance, won ? 0 : sum, won ? sum : 0, 1);
  co_await GameSeconds(balanceSeconds);
  balance->SetActive(false);
  co_await GameSeconds(1);
}

void ScoringPage::ShowReceipt(int sum, bool won) {
  moneyReceipt->color = txtMoneyReceipt->color = RoundColors::Outcome(won);
  txtMoneyReceipt->SetText(MoneyText(sum, won ? "+$ " : "-$ "));
  // A tween left from an earlier loop would go on moving or fading the receipt. Position and alpha
  // are then set afresh, because a loss ends with the receipt aside and transparent.
  Tween::KillAll(Receipt());
  Receipt().SetPosition(orginMoneyReceiptPos).SetActive(true).alpha = 1;
}

void ScoringPage::SendReceiptAway(bool won) {
  // In the world: a gain rises to the balance, and a loss leaves by the side.
  constexpr float kAway = 3;
  if (won) {
    Tween::MoveY(Receipt(), kAway, 1);
    return;
  }
  Tween::MoveX(Receipt(), kAway, 1);
  Tween::Fade(Receipt(), 0, 0.7f);
}
