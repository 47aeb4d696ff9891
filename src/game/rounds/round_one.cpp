/*
 * Runs one question of round one, from clearing the board to the falling balls. Three balls are
 * placed behind the closed gate first, then the question is asked under a countdown, its panels
 * close and the balls are released. The answer can still change while they fall, so right or wrong
 * is shown later by the reveal and not here.
 */
#include "game/rounds/game_manager.h"
#include "game/rounds/rules.h"

namespace {

constexpr std::array kFreeHoles{0, 3, 6};

}  // namespace

Routine GameManager::FirstRound() {
  if (!isIngame) co_return;
  SetUpFirstRoundQuestion();
  co_await GameSeconds(1);
  co_await AskFirstRoundQuestion();
  co_await CloseFirstRoundQuestion();

  LockAfterAnswer(PickedIndex() == currentRightAnswer);
  ReleaseBalls();
  isBallDropingRound1 = true;
  // Until here the count is the zero-based index of the current question, as `LightStep` and the
  // labels use it; from here on it is the number asked, which the reveal reads.
  ++countQuestion;

  if (!isAutoPlay) co_return;
  co_await GameSeconds(0.5);
  PickAnswer(Random::Range(0, kAnswerCount));
}

void GameManager::SetUpFirstRoundQuestion() {
  const int questions = RoundRules::QuestionsIn(1, currentMode);
  Say(Format("Question {} of {}.\nThree balls ride on your answer.", countQuestion + 1, questions));
  ShowCountdown(false);
  ClearSlots();
  ResetSteps(questions);
  ClearStage();
  saveBallDrop.clear();
  OpenDecor();
  OpenGate(false);
  for (const int hole : kFreeHoles) DropBallsAtHole(hole, 1);
}

Routine GameManager::AskFirstRoundQuestion() {
  DrawQuestion(kAnswerCount, 1);
  PlayBGMusic(GameDefine::BGMusicPhase::Thinking);
  PlaySoundSFX(Format("Round_1_{}", countQuestion + 1));
  maskQuestion->Set(kMaskClosed);
  maskQuestion->MoveTo(kMaskOpen, 1);
  pnlQuestionBG->SetActive(true);
  co_await GameSeconds(0.8);

  ShowQuestionArt();
  pnlQuestion->SetActive(true);
  LightStep(countQuestion);
  RestartCountdown();
  ShowCountdown(true);
  hasSelectBonus = false;
  co_await ShowPlates(/*textFollows=*/true);

  resetQuestionBtn->SetActive(true);
  lightSide->node->SetActive(true);
  // Ends when time runs out or `hasSelectBonus` is set, which autoplay does as soon as
  // `TickCountdown` returns true.
  while (eslapedTime > 0) {
    if (TickCountdown() && isAutoPlay) hasSelectBonus = true;
    if (hasSelectBonus) break;
    co_await NextFrame();
  }
}

Routine GameManager::CloseFirstRoundQuestion() {
  ShowCountdown(false);
  lightSide->node->SetActive(false);
  resetQuestionBtn->SetActive(false);
  if (questionPicture) co_await ShowImageQuestion(false, questionPicture);

  maskQuestion->MoveTo(kMaskClosed, 0.5f);
  for (const Ref<Node>& panel : {pnlQuestion, pnlQuestionBG, answerQuestion, bonusBall}) panel->SetActive(false);
  Say(lastPickAnswer ? "You can change your answer\nuntil a ball lands." : "Quick! Answer before a ball lands.");
  co_await GameSeconds(0.5);
}
