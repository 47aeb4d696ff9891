/*
 * Animates the hand, the quiz and the miniature board that the tutorial pages act with. A page
 * first collapses or resets its props and then plays their routines. The tweens run on their own,
 * so the waits inside the routines set the pace and have to match the tweens' lengths. The board
 * hears of landings through a shared event and picks out its own balls.
 */
#include "game/rounds/tutorial/demo_props.h"

#include "game/rounds/colors.h"
#include "game/shell/game_event.h"

void CollapseBar(Node& bar) {
  // A growth still under way would widen the bar again after the collapse.
  Tween::KillAll(bar);
  bar.SetScale({0, 1});
}

Tween GrowBar(Node& bar, float seconds) { return Tween::ScaleX(bar, 1, seconds); }

void DemoHand::Tap() {
  constexpr float kPressedScale = 0.35f;
  Tween::Sequence(node).Append(Tween::Scale(node, kPressedScale, 0.5f)).Append(Tween::Scale(node, kScale, 0.5f));
}

void DemoHand::MoveTo(const Node& marker, float seconds) { Tween::Move(node, marker.WorldPosition(), seconds); }

void DemoHand::JumpTo(const Node& marker) {
  // Without this, an unfinished move or tap would carry the hand away from its new place.
  Tween::KillAll(node);
  node->SetScale(kScale).SetWorldPosition(marker.WorldPosition());
}

Routine DemoHand::Waver(Ref<Node> hand1, Ref<Node> hand2) {
  // Visits hand1, hand2, hand1 and hand2 at a second each; the wait after the loop makes it five.
  for (int move = 0; move < 4; ++move) {
    MoveTo(move % 2 == 0 ? *hand1 : *hand2);
    co_await GameSeconds(1);
  }
  co_await GameSeconds(1);
}

void DemoQuiz::CollapseQuestion() {
  // Needs both the countdown and the question's board, so a page that leaves either out must not
  // call this.
  ShowTime(kAnswerSeconds);
  CollapseBar(*questionBoard);
  txtQuestion->node->SetActive(false);
}

Routine DemoQuiz::GrowQuestion() {
  GrowBar(*questionBoard, 1);
  // The text appears while the bar is still widening: 0.7 and 0.3 seconds together cover its one
  // second.
  co_await GameSeconds(0.7);
  txtQuestion->node->SetActive(true);
  co_await GameSeconds(0.3);
}

void DemoQuiz::CollapseAnswers() {
  for (const Ref<AnswerBoard>& answer : answers) {
    CollapseBar(*answer->spriteRenderer->node);
    answer->txtAnswer->node->SetActive(false);
  }
}

Routine DemoQuiz::GrowAnswers() {
  for (const Ref<AnswerBoard>& answer : answers) {
    GrowBar(*answer->spriteRenderer->node);
    co_await GameSeconds(kBarGrowSeconds);
    Tween::PunchScale(answer->txtAnswer->node->SetActive(true), Vec2(0.1f), 0.3f);
  }
}

void DemoQuiz::Pick(int answer) {
  // `kNoPick` is -1 and matches no circle, so it clears them all.
  for (int i = 0; i < std::ssize(circles); ++i) circles[i]->sprite = i == answer ? pick : unpick;
}

void DemoQuiz::ClearVerdict() {
  for (const Ref<AnswerBoard>& answer : answers) answer->TintTo(RoundColors::kWhite, 0);
}

void DemoQuiz::ShowVerdict(int picked, int right, float seconds) {
  ClearVerdict();
  Pick(picked);
  // With answer 0 picked and 1 right out of four, 0 takes the losing colour, 1 stays white, and 2
  // and 3 fade.
  for (int i = 0; i < std::ssize(answers); ++i) {
    if (i == picked) {
      answers[i]->TintTo(RoundColors::Outcome(picked == right), seconds);
    } else if (i != right) {
      answers[i]->FadeOut(seconds);
    }
  }
}

void DemoBoard::OnCreate() { GameEvent::ballReachBottom->Connect(this, &DemoBoard::OnBallReachBottom); }

void DemoBoard::OnBallReachBottom(int, Ref<Node> ball) {
  // The event is not tied to one board, so balls that are not under this node are ignored.
  if (ball->IsUnder(*node)) ball->Get<BallRescue>()->StopWatching();
}

void DemoBoard::Reset() {
  for (const Ref<Ball>& ball : ballPools) ball->node->SetActive(false);
  for (int hole = 0; hole < kHoleCount; ++hole) {
    pickingHole[hole]->node->SetActive(false);
    MarkerOf(hole).SetActive(false);
  }
  for (const Ref<MoneySlot>& slot : slots) slot->Clear();
  bg->node->SetActive(false);
  gateObj->SetActive(true);
}

void DemoBoard::Load(int ball, int hole, Color color) {
  Ball& loaded = *ballPools[ball];
  loaded.sprite->color = color;
  PutAtHole(loaded, hole);
  // Holds the ball at its hole until `OpenGate` lets it fall.
  loaded.SetFalling(false);

  Tween::KillAll(pickingHole[hole]);
  pickingHole[hole]->color = color;
  pickingHole[hole]->node->SetActive(true);
}

void DemoBoard::OpenGate() {
  gateObj->SetActive(false);
  for (const Ref<Ball>& ball : ballPools) {
    // Inactive balls were not loaded for this drop.
    if (!ball->node->IsActiveSelf()) continue;
    ball->SetFalling(true);
    ball->node->Get<BallRescue>()->Watch();
  }
}

void DemoBoard::ShowOutcome(bool won) {
  bg->sprite = won ? bgRight : bgFalse;
  bg->node->SetActive(true);
}
