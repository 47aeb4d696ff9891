/*
 * Draws a question, shows its picture or an ad, brings in the answer plates and runs the
 * countdown. DrawQuestion fills the state that the other steps read: the answers, the index of the
 * right one and the picture. It therefore has to run before ShowQuestionArt and ShowPlates.
 * ResetQuestion swaps the question while one is being asked, and starts the clock again.
 */
#include "core/extensions/list_ext.h"
#include "game/rounds/colors.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/questions/question_loader.h"
#include "game/rounds/rules.h"
#include "game/shell/ads/ui_ads_manager.h"

using GameDefine::QuizCategory;

namespace {

constexpr float kPlateGrowSeconds = 0.7f;
/// A picture's pixel in the world.
constexpr float kUnitsPerPixel = 0.01f;

bool DrawsPicture() { return Random::Range(1, 999) % 5 == 0; }

}  // namespace

void GameManager::DrawQuestion(int answerCount, int round) {
  ImageQuestion drawn;
  if (DrawsPicture()) {
    quizCategory = static_cast<QuizCategory>(Random::Range(0, static_cast<int>(QuizCategory::COUNT)));
    drawn = questionLoader->GetImageQuestion(quizCategory, answerCount);
  }
  // Either no picture was rolled, or the image set had none to give. The category goes back to
  // General with it.
  if (!drawn.texture2D) {
    quizCategory = QuizCategory::General;
    const auto [easiest, beyondHardest] = RoundRules::DifficultyOf(round, currentMode);
    drawn = {questionLoader->GetARandomQuesion(Random::Range(easiest, beyondHardest), answerCount, currentMode)};
  }

  questionPicture = drawn.texture2D;
  imgAns = drawn.textureAns;
  // An opening still under way would end by switching the frame back on.
  pictureOpening.Stop();
  questionImg->node->Parent()->SetActive(false);
  questionLogo->SetActive(!questionPicture);

  txtQuestion->SetText(drawn.texts.front());
  answers.assign(drawn.texts.begin() + 1, drawn.texts.end());
  // The right answer comes first from the loader, so its text is kept before the shuffle and
  // looked up after it. If A, B, C, D become C, A, D, B, the index is 1.
  const std::string right = answers.front();
  ListExt::Shuffle(answers);
  currentRightAnswer = ListExt::IndexOf(answers, [&](const std::string& answer) { return answer == right; });
}

void GameManager::ShowQuestionArt() {
  if (questionPicture) {
    pictureOpening = ShowImageQuestion(true, questionPicture);
  } else {
    UIAdsManager::Ins()->ShowNativeAds(NATIVES::INGAME_SMALL_NATIVE);
  }
}

Routine GameManager::ShowImageQuestion(bool isShow, Sprite texture2D) {
  // Without this, the end of the opening could switch the frame on again after it has closed.
  if (!isShow) pictureOpening.Stop();
  const Ref<Node> frame = questionImg->node->Parent()->SetActive(true);
  if (texture2D) {
    questionImg->sprite = texture2D;
    questionImg->SetNativeSize(kUnitsPerPixel * kPixelsPerUnit);
  }
  for (const Ref<Node>& circle : circleMask) {
    Tween::KillAll(circle);
    circle->SetScale(isShow ? kCirclesCover : 0);
    Tween::Scale(circle, isShow ? 0 : kCirclesCover, isShow ? 1 : 0.2f);
  }
  // An opening returns halfway through its one-second sweep. A closing waits out its whole 0.2
  // seconds, so that the frame goes only once the circles have grown back.
  co_await GameSeconds(isShow ? 0.5 : 0.2);
  frame->SetActive(isShow);
}

void GameManager::LightStep(int index) { Tween::Tint(txtQuestionStep[index], RoundColors::kYellow, 0.3f).Link(game); }

std::string GameManager::AnswerText(int index) const { return Format("{0}. {1}", answerLetter[index], answers[index]); }

Routine GameManager::ShowPlates(bool textFollows) {
  answerQuestion->SetActive(true);
  Plates().answerGroup->SetActive(true);
  for (int i = 0; i < kAnswerCount; ++i) {
    const Ref<AnswerBoard> plate = Plates().txtAnswers[i];
    // When the text follows, it stays hidden until its plate has grown to full width.
    const Ref<Node> text = plate->txtAnswer->node->SetActive(!textFollows);
    PlayOneShot("answerShowUp");
    plate->SetAnswer(AnswerText(i));
    plate->node->SetActive(true).SetScale({0, 1});
    Tween::ScaleX(plate->node, 1, kPlateGrowSeconds).Ease(Ease::OutFlash).OnComplete(game, [text] {
      text->SetActive(true);
    });
    // Longer than a plate takes to grow, so the plates come one after another.
    co_await GameSeconds(1);
  }
}

void GameManager::RestartCountdown() {
  eslapedTime = ANSWER_TIME;
  timePoint = Time::Now();
  countdown->Show(eslapedTime, ANSWER_TIME);
}

void GameManager::ShowCountdown(bool show) {
  countdown->node->SetActive(show);
  ShowQuestionAds(show);
}

bool GameManager::TickCountdown() {
  // A tick takes off one second however long ago the last one was, so a stay in the settings costs
  // one tick at most.
  if (settingShowing || Time::Now() - timePoint < 1) return false;
  timePoint = Time::Now();
  countdown->Show(--eslapedTime, ANSWER_TIME);
  return true;
}

void GameManager::ResetQuestion() {
  const bool asking = currentPharse == GamePhase::FIRSTROUND_QUESTION ||
                      currentPharse == GamePhase::SECONDROUND_QUESTION ||
                      currentPharse == GamePhase::THIRDROUND_QUESTION;
  // A pick that has yet to stop the countdown would stand for a question that the player never saw.
  if (asking && !lastPickAnswer) ResetQuestionRound(kAnswerCount, RoundRules::RoundOf(currentPharse));
}

void GameManager::ResetQuestionRound(int answerCount, int round) {
  UIAdsManager::Ins()->HideAllAds();
  DrawQuestion(answerCount, round);
  ShowQuestionArt();
  // The later rounds count a question before they ask it.
  if (answerCount == kAnswerCount) LightStep(round == 1 ? countQuestion : countQuestion - 1);
  RestartCountdown();
  // The first set is for kAnswerCount answers, and each answer more moves one set on.
  const AnswerSet& set = answerSets[answerCount - kAnswerCount];
  for (int i = 0; i < answerCount; ++i) set.txtAnswers[i]->SetAnswer(AnswerText(i));
}
