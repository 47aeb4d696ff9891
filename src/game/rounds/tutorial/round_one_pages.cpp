/*
 * Plays the pages of round one: the question with its countdown, picking an answer while balls
 * fall, and the scoring of a right and a wrong answer. `Restore` sets the starting state, and the
 * routines end with `ResetTut`. The scoring part is set off by the balls landing.
 */
#include "game/rounds/tutorial/round_one_pages.h"

#include "game/rounds/colors.h"

namespace {

constexpr int kAnswerA = 0;
constexpr int kAnswerB = 1;

}  // namespace

void Round12::Restore() {
  quiz->CollapseQuestion();
  quiz->CollapseAnswers();
}

Routine Round12::BeginTutorial() {
  co_await quiz->GrowQuestion();
  co_await quiz->GrowAnswers();
  // Shows 10 down to 1 for a second each; 0 is never shown.
  for (int left = DemoQuiz::kAnswerSeconds; left > 0; --left) {
    quiz->ShowTime(left);
    co_await GameSeconds(1);
  }
  ResetTut();
}

void Round13::OnEnable() {
  Log::Error("{0}", kStartLine);
  TutorialPage::OnEnable();
}

void Round13::Restore() {
  board->Reset();
  quiz->Pick(DemoQuiz::kNoPick);
  hand->JumpTo(*movePos1);
}

Routine Round13::DropBallsAtHole(int index, int number) {
  for (int i = 0; i < number; ++i) {
    board->Load(currentPoolIndex, index, RoundColors::kWhite);
    board->OpenGate();
    // Moves on before the wait, so overlapping calls take different balls, and wraps round to
    // reuse them.
    currentPoolIndex = (currentPoolIndex + 1) % kBallCount;
    co_await GameSeconds(0.3);
  }
}

Routine Round13::BeginTutorial() {
  constexpr int kHolesUsed = 6;
  // Not awaited, so the drops overlap instead of queueing.
  for (int i = 0; i < kBallCount; ++i) DropBallsAtHole(Random::Cosmetic().Range(0, kHolesUsed), 1);
  co_await NextFrame();

  hand->MoveTo(*movePos1);
  co_await GameSeconds(1);
  hand->Tap();
  co_await GameSeconds(1);
  quiz->Pick(kAnswerA);

  hand->MoveTo(*movePos2);
  co_await GameSeconds(0.5);
  hand->Tap();
  co_await GameSeconds(0.5);
  quiz->Pick(kAnswerB);
  co_await GameSeconds(1.3);
  ResetTut();
}

void Round14::Restore() {
  ScoringPage::Restore();
  quiz->ClearVerdict();
  quiz->Pick(kAnswerA);
}

void Round14::OnLanded(int /*place*/) {
  // Called per landing, but only the last ball starts the verdict.
  if (HaveAllLanded()) ShowRighAns();
}

Routine Round14::ShowRighAns() {
  co_await GameSeconds(0.5);
  Judge(true);
  co_await Settle(true);
  Judge(false);
  co_await Settle(false, /*balanceSeconds=*/3);
  ResetTut();
}

void Round14::Judge(bool right) {
  // The pick stays on A and the right answer changes, so the same balls show first a win and then
  // a loss.
  quiz->ShowVerdict(kAnswerA, right ? kAnswerA : kAnswerB);
  for (int i = 0; i < std::ssize(holes); ++i) {
    Reveal(i, right);
    board->ballPools[i]->sprite->color = RoundColors::Outcome(right);
  }
}
