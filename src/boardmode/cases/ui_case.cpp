/*
 * Runs one case on the board: its contents, lid, shaking, highlight and golden reveal. `Setup`
 * gives it the plain look, with its contents showing and selection off. A tap only raises a shared
 * event that carries the case, and the listeners decide what follows. `OpenCase` squashes and
 * shakes the case, waits, and then triggers the lid of the look that `isGoldenCase` selects.
 * Sounds and particles are started along the way without holding up the lid.
 */
#include "boardmode/cases/ui_case.h"

#include "boardmode/cases/motion.h"
#include "boardmode/sound/sound_manager.h"
#include "boardmode/widgets/tutorial_tooltip.h"
#include "ui/kit/palette.h"

namespace Brevano {
namespace {

constexpr float kLidDelay = 0.25f;
constexpr float kRockDegrees = 5;
constexpr float kHighlightGrowth = 1.1f;
constexpr int kGoldenStages = 4;
constexpr float kGoldenStageGrowth = 1.15f;

}  // namespace

void UICase::OnCreate() {
  // Kept as the resting angle, to which an interrupted shake or rock is put back.
  baseLocalRotation = node->Rotation();
  gameEventSO->OnCaseCloseAnimationDone.Connect(this, &UICase::OnCaseCloseAnimationDone);
}

void UICase::Setup(int index, int balls, bool isGreen, bool isSetupSize, float caseSize) {
  Index = index;
  ballCount = balls;
  IsGreen = isGreen;
  // Without `isSetupSize` the present scale stays. A `caseSize` of 0 or less falls back to the
  // size from the config.
  if (isSetupSize) node->SetScale(caseSize > 0 ? caseSize : gameConfigSO->GetCaseSize());

  UpdateBallText(balls);
  ballImage->sprite = gameConfigSO->BallSprite(isGreen);
  ballSign->SetText(isGreen ? "+" : "−");
  ballGlow->color = isGreen ? kit::kWon : kit::kLost;
  container->SetScale(1);
  SetSelectableCase(false);
  DoFadeCase(true, 0);
  SetupGoldenCaseSprite(false);
}

void UICase::UpdateBallText(int balls) { ballCountText->SetText(std::to_string(balls)); }

void UICase::SetupGoldenCaseSprite(bool golden) {
  isGoldenCase = golden;
  caseBackgroundImage->node->SetActive(!golden);
  caseImage->node->SetActive(!golden);
  goldenCaseBackgroundImage->node->SetActive(golden);
  goldenCaseImage->node->SetActive(golden);
}

void UICase::OnSelectCase() {
  PlaySfx("ball");
  gameEventSO->OnCaseSelected.Raise(*this);
}

void UICase::OpenCase(bool showCase) {
  // The flag is set before the animation starts, so a second call during the shake does nothing.
  if (std::exchange(IsCaseOpen, true)) return;
  PlaySfx(showCase ? "Ball_appear" : "ballHit1");
  StopShaking();
  preOpenShakeTween.Kill();
  preOpenShakeTween = Squash(*node, node->Scale(), 0.9f).Append(Shake()).OnComplete(this, [this] {
    Tween::DelayedCall(this, kLidDelay, [this] { PlayOpenCase(); });
  });
}

void UICase::PlayOpenCase() {
  (isGoldenCase ? goldenCaseAnimator : animator)->SetTrigger("Open");
  // Not awaited, so the applause runs beside the lid. Its half second is unscaled and ignores
  // changes to the game's speed.
  if (isGoldenCase) Cheer();
  DoParticlesPlay();
}

Routine UICase::Cheer() {
  co_await UnscaledSeconds(0.5);
  PlaySfx("AudienceClaps");
  PlaySfx(IsGreen ? "Add_much_Money_3" : "Add_little_Money");
}

void UICase::CloseCase() {
  if (std::exchange(IsCaseOpen, false)) animator->SetTrigger("Close");
}

void UICase::DoParticlesPlay() {
  for (const Ref<ParticleEmitter>& particles : openCaseParticles) particles->Play();
}

void UICase::DoShakeCase(bool isAutoShake) {
  StopShaking();
  autoShakeTween = isAutoShake ? Rock() : Shake();
}

Tween UICase::Shake() const {
  return Tween::ShakeRotation(node, preOpenShakeZStrength, preOpenShakeDuration, preOpenShakeVibrato);
}

Tween UICase::Rock() const {
  const auto turnTo = [this](float degrees, float share) {
    return Tween::Rotate(node, baseLocalRotation + degrees, preOpenShakeDuration * share).Ease(Ease::Linear);
  };
  // The middle turn covers 10 degrees in twice the time that the outer ones take for 5, so the
  // speed stays even. With a duration of 0.2 the turns take 0.1, 0.2 and 0.1 seconds, and each
  // loop ends where it began.
  return Tween::Sequence(node)
      .Append(turnTo(kRockDegrees, 0.5f))
      .Append(turnTo(-kRockDegrees, 1))
      .Append(turnTo(0, 0.5f))
      .Loops(Tween::kForever);
}

void UICase::StopShaking() {
  autoShakeTween.Kill();
  // A tween killed halfway leaves the case tilted, so the angle is restored by hand.
  node->SetRotation(baseLocalRotation);
}

void UICase::StopMoving() {
  // Goes first, so that no tween is left to turn the case again once its angle is restored.
  Tween::KillAll(node);
  StopShaking();
}

void UICase::DoFadeCase(bool isFade, float duration) {
  const float alpha = isFade ? 1 : 0;
  // Fading out hides the contents at once, while fading in shows them only when the fade
  // completes. With a duration of 0 both take effect immediately.
  if (duration == 0 || !isFade) container->SetActive(isFade);
  if (duration == 0) {
    node->alpha = alpha;
    return;
  }
  Smooth(Tween::Fade(node, alpha, duration)).OnComplete(this, [this, isFade] { container->SetActive(isFade); });
}

void UICase::HighlightCase(bool isHighlighted, float duration) {
  highlightSequence.Kill();
  highlightOverlayImage->color.a = 0;
  if (!isHighlighted) {
    node->SetScale(1);
    return;
  }
  // The pulse starts from the present scale, so a case at 0.8 swings between 0.8 and 0.88.
  const Vec2 highlightScale = node->Scale();
  highlightSequence = Tween::Sequence(node)
                          .Append(Smooth(Tween::Fade(highlightOverlayImage, 1, duration)))
                          .Join(Smooth(Tween::Scale(node, highlightScale * kHighlightGrowth, duration)))
                          .Loops(Tween::kForever, LoopType::Yoyo);
}

void UICase::AnimateChooseCase() {
  HighlightCase(true);
  DoShakeCase(false);
  Squash(*node, node->Scale(), kHighlightGrowth);
}

Routine UICase::DoGoldenCaseAnimation() {
  SetSelectableCase(false);
  StopShaking();
  preOpenShakeTween.Kill();
  // Multiplied as a double and then saturated, so a huge count stops at the limit of int instead
  // of overflowing.
  ballCount = Saturate<int>(static_cast<double>(ballCount) * gameConfigSO->goldenCaseMultiplier);
  UpdateBallText(ballCount);
  PlaySfx("Before_right_or_wrong");

  Vec2 scale = node->Scale();
  for (int stage = 1; stage <= kGoldenStages; ++stage) {
    PlaySfx("PreAnswer");
    // Grows the intended scale, not the node's, which a tween may still be changing. Four stages
    // end at about 1.75 times the starting size.
    scale *= kGoldenStageGrowth;
    Smooth(Tween::Scale(node, scale, 0.1f));
    co_await Shake();
    // The pause falls between stages only, so the last one runs straight into the fountain.
    if (stage < kGoldenStages) co_await GameSeconds(1);
  }

  PlaySfx("oh_my_god_man");
  goldenCaseParticles->Play();
  co_await GameSeconds(0.5);
  // Has to come before `OpenCase`, or the plain lid would be the one to open.
  SetupGoldenCaseSprite(true);
  co_await GameSeconds(1);
  UITutorialTooltip::Ins()->HideTooltip();
  PlaySfx("SuperDrop");
  OpenCase(true);
}

}  // namespace Brevano
