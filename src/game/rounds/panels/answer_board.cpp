/*
 * Shows one answer plate: its text, its tint and the border that marks it as picked. `isHighling`
 * guards the border, so repeated calls change nothing and `SetLock` acts only on a picked plate.
 */
#include "game/rounds/panels/answer_board.h"

#include "ui/kit/palette.h"

namespace {

constexpr float kBorderSeconds = 0.2f;
constexpr float kShimmerSeconds = 0.35f;
constexpr float kFadedAlpha = 0.1f;

void Paint(const Ref<Graphic>& graphic, Color color, float seconds) {
  // An older tint left running would overwrite the new colour.
  Tween::KillAll(graphic);
  if (seconds > 0) {
    Tween::Tint(graphic, color, seconds);
  } else {
    graphic->color = color;
  }
}

}  // namespace

void AnswerBoard::SetAnswer(std::string answer) {
  txtAnswer->SetText(std::move(answer));
  SetAnswerPickHighLight(false);
}

void AnswerBoard::SetAnswerPickHighLight(bool isHighLight) {
  if (std::exchange(isHighling, isHighLight) == isHighLight) return;
  Tween::KillAll(borderLock);
  // The shimmer loops without end, so it has to be killed by hand.
  shimmer.Kill();
  borderLock->SetActive(isHighLight).SetScale({1, 0});
  borderHighLight->SetActive(isHighLight);
  outlineMask->SetActive(isHighLight);
  shinyReflect->SetEnabled(isHighLight);
  if (!isHighLight) return;

  Tween::Scale(borderLock, 1, kBorderSeconds);
  borderSprite->color = Color::White();
  shimmer = Tween::Tint(borderSprite, kit::kGoldLight, kShimmerSeconds).Loops(Tween::kForever, LoopType::Yoyo);
}

void AnswerBoard::SetLock() {
  if (!isHighling) return;
  // `isHighling` stays true, so the border remains until the highlight is taken off.
  shimmer.Pause();
  borderSprite->color = Color::White();
  outlineMask->SetActive(false);
}

void AnswerBoard::Reset() {
  Tween::KillAll(node);
  // Zero seconds paints at once and ends a running fade.
  TintTo(Color::White(), 0);
  SetAnswerPickHighLight(false);
  node->SetActive(false);
}

void AnswerBoard::TintTo(Color color, float seconds) {
  Paint(spriteRenderer, color, seconds);
  Paint(txtAnswer, color, seconds);
}

void AnswerBoard::FadeOut(float seconds) { TintTo(Color::White().WithAlpha(kFadedAlpha), seconds); }
