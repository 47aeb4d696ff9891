/*
 * Shows whether the picked answer was right and colours the board to match. Round one reveals
 * after its balls have been released and then goes on to the money; the other rounds reveal before
 * a drop, so they also set the locks here. Both paths take their result from `JudgePick`, which
 * updates the score and the step's colour, and then run the verdict and the sweep in turn.
 */
#include "game/rounds/colors.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/rules.h"
#include "game/shell/ads/ui_ads_manager.h"

namespace {

// The count must stay odd: even blinks show the text and odd ones hide it, so blink 6 leaves the
// right answer visible after 1.4 seconds.
constexpr int kBlinks = 7;
constexpr float kBlinkSeconds = 0.2f;

}  // namespace

Routine GameManager::ShowRightAns() {
  maskBG->Set(kMaskClosed);
  if (currentPharse == GamePhase::FIRSTROUND_QUESTION) {
    co_await RevealInFirstRound();
  } else {
    co_await RevealBeforeDrop();
  }
}

Routine GameManager::RevealInFirstRound() {
  answerQuestion->SetActive(true);
  UIAdsManager::Ins()->HideAllAds();
  const bool right = JudgePick();
  Plates().txtAnswers[currentRightAnswer]->TintTo(RoundColors::kWhite, 0);
  co_await ShowVerdict(right);
  co_await SweepOutcome(right);
  co_await ShowLogoAnswer();

  for (const int index : saveStatusMaskIndex) {
    slots[index]->RaiseStatus(right ? statusGreenMask : statusRedMask);
    slots[index]->RevealText(RoundColors::kWhite, RoundColors::kWhite);
  }
  for (const Ref<Ball>& ball : saveBallDrop) {
    ball->sprite->color = DropColor();
    ShowBallFx(*ball->node, DropColor());
  }
  for (const Ref<Image>& label : moneyDropMask) label->sprite = right ? dropMoneyGreenMask : dropMoneyRedMask;
  co_await GameSeconds(1.5);

  // `FirstRound` raised the count when it released the balls, so after the last of three questions
  // this compares 3 with 3 and the money goes through the interstitial.
  if (countQuestion < RoundRules::QuestionsIn(1, currentMode)) {
    ShowMoneyOnRound();
  } else {
    AfterInterstitial([this] { ShowMoneyOnRound(); });
  }
}

Routine GameManager::RevealBeforeDrop() {
  co_await ShowLogoAnswer();
  const bool right = JudgePick();
  // This count sets the size of round three's deal. Round one's reveal does not raise it;
  // `roundRightAns` in `JudgePick` is raised on both paths.
  if (right) ++countRightAns;
  LockAfterAnswer(right);
  if (currentPharse == GamePhase::THIRDROUND_QUESTION) {
    // Round three must have a saved hole by now, as `front()` on an empty list is undefined.
    Tween::Tint(pickingHole[savedSelectHoleIndex.front()], DropColor(), 1);
  }

  // After a wrong pick this hides the right plate as well, so that it can fade back in over a
  // second below.
  for (int i = 0; i < kAnswerCount; ++i) {
    if (i != PickedIndex()) Plates().txtAnswers[i]->FadeOut(0);
  }
  if (!right) Tween::Fade(Plates().txtAnswers[currentRightAnswer]->spriteRenderer, 1, 1);
  co_await ShowVerdict(right);
  co_await SweepOutcome(right);
}

bool GameManager::JudgePick() {
  const bool right = PickedIndex() == currentRightAnswer;
  ShowOutcome(right);
  if (right) ++roundRightAns;
  // A ball can only land once its question is counted, but a step that is not there must not be coloured.
  if (countQuestion >= 1 && countQuestion <= static_cast<int>(txtQuestionStep.size()))
    txtQuestionStep[countQuestion - 1]->color = DropColor();
  for (const Ref<AnswerBoard>& plate : Plates().txtAnswers) plate->SetAnswerPickHighLight(false);
  return right;
}

Routine GameManager::ShowVerdict(bool right) {
  if (lastPickAnswer) {
    Plates().txtAnswers[PickedIndex()]->TintTo(DropColor(), 1);
  } else {
    // Without a pick there is no plate to tint, so the one at the mirrored index goes instead: of
    // two plates, a right answer at 0 fades plate 1.
    Plates().txtAnswers[kAnswerCount - 1 - currentRightAnswer]->FadeOut(0);
  }
  if (right) {
    Say("<color=green>Right answer!</color>\nGreen balls add money.");
    PlayOneShot("answerRight");
    co_return;
  }

  Say(Format("<color=red>{}</color>\nRed balls take money away.", lastPickAnswer ? "Wrong answer!" : "No answer!"));
  PlayOneShot("answerWrong");
  PlayOneShot("answerWrongBlink");
  PlayOneOf("Audience_Disapointed_", 2);
  for (int blink = 0; blink < kBlinks; ++blink) {
    Plates().txtAnswers[currentRightAnswer]->txtAnswer->color.a = blink % 2 == 0 ? 1 : 0;
    co_await GameSeconds(kBlinkSeconds);
  }
}

Routine GameManager::SweepOutcome(bool right) {
  if (right) PlayOneOf("Audiance_Right_Answer_", 2);
  co_await GameSeconds(0.1);
  PlayOneShot("bgScaleDown");
  // The shutter takes three seconds, but nothing awaits it: the routine returns after 0.6 with
  // both shutters still moving.
  maskBG->MoveTo(kMaskOpen, 3).Ease(Ease::OutBack);
  co_await GameSeconds(0.5);
  if (right) PlayOneOf("Audiance_Clap_", 2);
  DropFx();
  maskQuestion->MoveTo(kMaskOpen, 1);
}

Routine GameManager::ShowLogoAnswer() {
  if (quizCategory != GameDefine::QuizCategory::Logo) co_return;
  maskQuestion->MoveTo(kMaskOnPicture, 0.5f);
  pnlQuestionBG->SetActive(true);
  co_await GameSeconds(0.5);
  // Kept instead of awaited, so the 1.5 seconds below include the time that the picture takes to
  // open.
  pictureOpening = ShowImageQuestion(true, imgAns);
  co_await GameSeconds(1.5);
  co_await ShowImageQuestion(false, imgAns);
  pnlQuestionBG->SetActive(false);
}
