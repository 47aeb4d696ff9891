/*
 * Plays the looping demonstrations of round two, from picking holes to the money won or lost.
 * Pages with a BeginTutorial here run on fixed waits and end in ResetTut. The scoring pages are
 * driven by landings instead: OnLanded reveals each one, and the last starts a routine that
 * settles the sum and then calls ResetTut. The holes and answers come from RoundTwoDemo, which
 * keeps the pages telling one story.
 */
#include "game/rounds/tutorial/round_two_pages.h"

#include "game/rounds/colors.h"

using namespace RoundColors;
using namespace RoundTwoDemo;

Routine Round21::BeginTutorial() {
  co_await NextFrame();
  co_await PickHole(0, 1);
  co_await PickHole(1, 0.5f);
  ResetTut();
}

// `ball` is both the ball's number on the board and its index in kFreeHoles, so ball 0 goes to
// hole 2 and ball 1 to hole 5. The ball is loaded half a second after the tap, to look like its
// result.
Routine Round21::PickHole(int ball, float secondsToTap) {
  const int hole = kFreeHoles[ball];
  hand->MoveTo(*board->handPick[hole]);
  co_await GameSeconds(secondsToTap);
  hand->Tap();
  co_await GameSeconds(0.5);
  board->MarkerOf(hole).SetActive(true);
  board->Load(ball, hole, kGreen);
  co_await GameSeconds(1);
}

Color Round22::BallColor() const { return kWhite; }

void Round22::OnLanded(int place) {
  Reveal(place, true);
  // Started without being awaited, and only by the last landing, so the sum is settled once per
  // loop.
  if (HaveAllLanded()) ShowRighAns();
}

Routine Round22::ShowRighAns() {
  co_await GameSeconds(0.5);
  co_await Settle(true);
  ResetTut();
}

void Round24::Restore() {
  board->Reset();
  hand->JumpTo(*board->handPick[kQuestionHole]);
}

Routine Round24::BeginTutorial() {
  co_await NextFrame();
  hand->Tap();
  co_await GameSeconds(0.5);
  board->MarkerOf(kQuestionHole).SetActive(true);
  for (const int ball : {0, 1}) board->Load(ball, kQuestionHole, kWhite);
  co_await GameSeconds(1);
  ResetTut();
}

void Round25::Restore() {
  quiz->CollapseQuestion();
  quiz->CollapseAnswers();
}

Routine Round25::BeginTutorial() {
  co_await quiz->GrowQuestion();
  co_await quiz->GrowAnswers();
  co_await GameSeconds(1.7);
  quiz->ShowTime(7);
  co_await GameSeconds(1);
  ResetTut();
}

void Round26::Restore() {
  // The balls stay in their hole from loop to loop.
  if (board->ballPools.front()->node->IsActiveSelf()) return;
  // Both balls are loaded together, so the first one being active is enough to tell that neither
  // needs loading.
  for (int ball = 0; ball < kBallCount; ++ball) board->Load(ball, kQuestionHole, kWhite);
}

Routine Round26::BeginTutorial() {
  Answer(kRightAnswer);
  co_await GameSeconds(1);
  co_await TurnBalls(kGreen);

  Answer(kWrongAnswer);
  co_await GameSeconds(1);
  co_await BlinkRightAnswer();
  co_await GameSeconds(0.5);
  co_await TurnBalls(kRed);
  ResetTut();
}

// Whitens the balls at once, which clears the colour of the previous answer, while the hole is
// tinted by the new one. Picking 2 matches kRightAnswer and gives the winning colour; picking 0
// gives the losing one.
void Round26::Answer(int picked) {
  quiz->ShowVerdict(picked, kRightAnswer);
  for (const Ref<Ball>& ball : board->ballPools) ball->sprite->color = kWhite;
  Tween::Tint(board->pickingHole[kQuestionHole], Outcome(picked == kRightAnswer), 1);
}

Routine Round26::BlinkRightAnswer() {
  constexpr float kFadeSeconds = 0.2f;
  constexpr int kFades = 6;
  // The count must stay even for the text to end at its full opacity: six yoyo fades go down to
  // 0.1 and back three times, in 6 * 0.2 = 1.2 seconds.
  co_await Tween::Fade(quiz->answers[kRightAnswer]->txtAnswer, 0.1f, kFadeSeconds).Loops(kFades, LoopType::Yoyo);
}

Routine Round26::TurnBalls(Color color) {
  for (int i = 0; i < kBallCount; ++i) {
    const Ball& ball = *board->ballPools[i];
    ball.sprite->color = ballFx[i]->startColor = color;
    ballFx[i]->node->SetWorldPosition(ball.node->WorldPosition());
    ballFx[i]->Play();
    // Waiting inside the loop makes the balls change one after the other, not together.
    co_await GameSeconds(0.5);
  }
  co_await GameSeconds(0.5);
}

void Round27::Restore() {
  ScoringPage::Restore();
  // Zero seconds puts the verdict in place at once, as it is already known when this page's balls
  // drop.
  quiz->ShowVerdict(turnDrop == Turn::Right ? kRightAnswer : kWrongAnswer, kRightAnswer, /*seconds=*/0);
}

Color Round27::BallColor() const { return Outcome(turnDrop == Turn::Right); }

void Round27::OnLanded(int place) {
  const bool right = turnDrop == Turn::Right;
  Reveal(place, right);
  if (HaveAllLanded()) right ? ShowRighAns() : ShowWrongAns();
}

Routine Round27::FinishTurn(bool won) {
  co_await GameSeconds(0.5);
  co_await Settle(won);
  // Must change before ResetTut, because Restore and BallColor read it to set up the next loop. A
  // loop that is cut short leaves it alone, so the same turn plays again.
  turnDrop = won ? Turn::Wrong : Turn::Right;
  ResetTut();
}

Routine Round28::BeginTutorial() {
  co_await GameSeconds(0.5);
  for (int ball = 0; ball < std::ssize(kFreeHoles); ++ball) board->Load(ball, kFreeHoles[ball], kRed);
  co_await GameSeconds(1);
  board->OpenGate();
  co_await GameSeconds(2);
  ResetTut();
}
