/*
 * Plays looping demonstrations for round three: a hand picking holes for a green ball, a deal
 * building up bar by bar, and red balls falling. Restore sets up the starting state, BeginTutorial
 * plays timed steps over it, and the closing ResetTut begins the next loop. The two ball pages
 * load ball 0 for every hole, so they reset the board between drops.
 */
#include "game/rounds/tutorial/round_three_pages.h"

#include "game/rounds/colors.h"
#include "game/shell/money_text.h"

namespace {

/// Of the green balls, and so of the red ones. Only one ball shows at a time.
constexpr std::array kHoles{1, 4, 2, 5};
constexpr int kBall = 0;

}  // namespace

void Round31::Restore() {
  board->Reset();
  ShowPicking(true);
}

Routine Round31::BeginTutorial() {
  co_await NextFrame();
  for (const int hole : kHoles) {
    hand->MoveTo(*board->handPick[hole], 0.5f);
    co_await GameSeconds(0.5);
    hand->Tap();
    co_await GameSeconds(0.5);
    board->MarkerOf(hole).SetActive(true);
    board->Load(kBall, hole, RoundColors::kGreen);
    co_await GameSeconds(1);

    ShowPicking(false);
    board->MarkerOf(hole).SetActive(false);
    board->OpenGate();
    co_await GameSeconds(2);
    // Brings back the hand and the request, hidden for the drop, and readies the board so that the
    // next hole can use the same ball.
    Restore();
  }
  co_await GameSeconds(0.5);
  ResetTut();
}

void Round31::ShowPicking(bool picking) {
  hand->node->SetActive(picking);
  pnlPick->SetActive(picking);
}

void Round33::Restore() {
  hand->node->SetActive(false);
  for (const Ref<Node>& bar : {dealPnl, deal, or_, continuex}) CollapseBar(*bar);
  dealMoney->SetText(MoneyText(0));
}

Routine Round33::BeginTutorial() {
  constexpr int kOffer = 1'000'000;
  co_await GrowBar(*dealPnl);
  CountMoney(dealMoney, 0, kOffer, 1);
  co_await GameSeconds(1.5);
  co_await GrowBar(*deal);
  co_await GrowBar(*or_);
  co_await GrowBar(*continuex);
  // The hand was hidden by Restore and appears only once the last bar has grown, so it never
  // wavers over choices that are still collapsed.
  hand->node->SetActive(true);
  co_await hand->Waver(hand1, hand2);
  ResetTut();
}

Routine Round34::BeginTutorial() {
  co_await NextFrame();
  for (const int hole : kHoles) {
    Restore();
    board->Load(kBall, hole, RoundColors::kRed);
    co_await GameSeconds(1);
    board->OpenGate();
    co_await GameSeconds(2);
  }
  ResetTut();
}
