/*
 * Runs one question of round two or three, from clearing the stage to releasing the balls.
 * PlayQuestion fixes the order: bonus offer, choice of slot, question, lock and reveal, each
 * awaited before the next. The question is already drawn in SetUpQuestionDrop, so the later steps
 * only show it. The countdown ends on a pick or at zero, and LockAnswer deals with both.
 */
#include "game/rounds/colors.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/rules.h"
#include "game/shell/ads/ui_ads_manager.h"

using GameDefine::BGMusicPhase;

namespace {

/// The seconds left at which a demonstration answers.
constexpr float kAutoAnswerAt = 8;

std::string HoleGuide(int balls) {
  if (balls == 1) return "Choose <color=yellow>1</color> slot to drop the <color=yellow>1 Ball.</color>";
  return Format("Choose <color=yellow>1</color> slot to drop <color=yellow>{} Balls.</color>", balls);
}

}  // namespace

Routine GameManager::PlayQuestion(int round) {
  if (!isIngame) co_return;
  SetUpQuestionDrop(round);
  if (round == 2) co_await GameSeconds(1);
  // Comes after the set-up, which uses the count as the index of the coming question: at 0 it
  // announces question 1 and lights label 0. From here on the count includes the question being
  // asked.
  ++countQuestion;

  co_await OfferBonus(/*fitPanel=*/round == 2);
  co_await ChooseQuestionHole(round);
  co_await AskQuestion(round);
  co_await LockAnswer();
  co_await ShowRightAns();

  answerQuestion->SetActive(false);
  co_await GameSeconds(1);
  ReleaseBalls();
}

void GameManager::SetUpQuestionDrop(int round) {
  ClearStage();
  saveBallDrop.clear();
  ballRedDrop = false;
  OpenGate(false);
  PlayBGMusic(BGMusicPhase::InGame);
  PlayOneShot(Format("MC_Round_{0}_{1}_1", round, countQuestion + 1));
  Say(Format("Question {} of {}.\nGet it right and the low slots close.", countQuestion + 1,
             RoundRules::QuestionsIn(round, currentMode)));
  DrawQuestion(kAnswerCount, round);
  // Round two fades its label in; round three's is lit at once.
  if (round == 2) {
    LightStep(countQuestion);
  } else {
    txtQuestionStep[countQuestion]->color = RoundColors::kYellow;
  }
}

Routine GameManager::ChooseQuestionHole(int round) {
  UIAdsManager::Ins()->HideAllAds();
  maskQuestion->MoveTo(kMaskClosed, 0.7f);
  co_await OpenHoleDialog(HoleGuide(RoundRules::BallsForQuestion(countQuestion, selectBonusBall)));
  AwaitHoles(1);
  if (questionPicture) co_await GameSeconds(round == 2 ? 1.5 : 2.2);

  // The wait above gives time to choose by hand, so the demonstration picks only if the slot is
  // still open.
  if (isAutoPlay && IsWaitingForHole()) PickHole(Random::Range(0, kHoleCount));
  co_await Until([this] { return !IsWaitingForHole(); });
  co_await GameSeconds(1);
  CloseHoleDialog();
  UIAdsManager::Ins()->HideAllAds();
}

Routine GameManager::AskQuestion(int round) {
  pnlQuestionBG->SetActive(true);
  co_await GameSeconds(0.5);
  ShowQuestionArt();
  PlayOneShot("answerShowUp");
  maskQuestion->MoveTo(kMaskOpen, round == 2 ? 0.7f : 1);
  co_await GameSeconds(1);

  pnlQuestion->SetActive(true);
  ShowImmersiveAds(ingameImmersiveAds, true);
  co_await ShowPlates(/*textFollows=*/false);

  resetQuestionBtn->SetActive(true);
  PlayBGMusic(BGMusicPhase::Thinking);
  RestartCountdown();
  ShowCountdown(true);
  // The value counts down from ANSWER_TIME, so 0 means that time is up.
  while (eslapedTime > 0 && !lastPickAnswer) {
    // TickCountdown has to stand first in the test: it moves the clock, and must run whether or
    // not this is a demonstration.
    if (TickCountdown() && isAutoPlay && eslapedTime == kAutoAnswerAt) PickAnswer(Random::Range(0, kAnswerCount));
    co_await NextFrame();
  }
  PlayBGMusic(BGMusicPhase::InGame);
  resetQuestionBtn->SetActive(false);
  ShowCountdown(false);
}

Routine GameManager::LockAnswer() {
  // Null when time ran out. The steps below then keep their sounds and pauses, but no plate is lit
  // or locked.
  const Ref<AnswerBoard> picked = lastPickAnswer ? Plates().txtAnswers[PickedIndex()] : nullptr;
  if (picked) picked->SetAnswerPickHighLight(true);
  PlayOneShot("waitForAnswer");
  if (questionPicture) {
    PlayOneShot("answerShowUp");
    // Awaited so that the picture is gone before the lock; a plain question pauses for two seconds
    // instead.
    co_await ShowImageQuestion(false, questionPicture);
  } else {
    co_await GameSeconds(2);
  }

  if (picked) picked->SetLock();
  PlayOneShot("answerLock");
  Say(picked ? "Locked in. Is it the right answer?" : "Time is up!");
  maskQuestion->MoveTo(kMaskClosed, 1);
  pnlQuestion->SetActive(false);
  pnlQuestionBG->SetActive(false);
  UIAdsManager::Ins()->HideAllAds();
  co_await GameSeconds(1);
}
