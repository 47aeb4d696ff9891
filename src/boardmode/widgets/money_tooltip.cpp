/*
 * Flies a signed money amount from a point, fades it and returns its node to the pool. Since nodes
 * are reused, ShowTooltip resets scale, alpha and text before it builds a new tween sequence.
 */
#include "boardmode/widgets/money_tooltip.h"

#include "core/pools/pool_system.h"
#include "game/shell/money_text.h"
#include "ui/kit/palette.h"

namespace {

constexpr float kFadeAfterCountSeconds = 0.1f;

// Normalizing a zero vector would divide by zero, so very short directions fall back to down.
Vec2 Heading(Vec2 direction) {
  constexpr float kShortest = 1e-5f;
  return glm::length(direction) > kShortest ? glm::normalize(direction) : Vec2(0, -1);
}

}  // namespace

void UIMoneyTooltip::ShowTooltip(int amount, const Flight& flight) {
  if (flight.parent) node->SetParent(flight.parent);
  node->SetScale(flight.spawnScale).SetWorldPosition(flight.spawnPosition);
  ResetVisualState();
  SetAmountText(amount);
  moneyImage->node->SetActive(flight.showMoneyImage);

  const Vec2 end = flight.spawnPosition + Heading(flight.moveDirection) * flight.moveDistance;
  tooltipSequence.Kill();
  tooltipSequence = Tween::Sequence(this).Append(Tween::Move(node, end, flight.duration).Ease(Ease::OutSine));
  // With a duration of 1 and a hold of 2, the label lives 3.1 seconds: move, count, fade. Without
  // a hold, the fade joins the move and it lives 1.
  if (flight.holdAndCountDuration > 0) {
    const auto countDown = [this](int left) { SetAmountText(left); };
    tooltipSequence.Append(CountTo(this, amount, 0, flight.holdAndCountDuration, countDown).Ease(Ease::InOutSine))
        .Append(Tween::Fade(node, 0, kFadeAfterCountSeconds).Ease(Ease::InSine));
  } else {
    tooltipSequence.Join(Tween::Fade(node, 0, flight.duration).Ease(Ease::InSine));
  }
  tooltipSequence.OnComplete(this, [this] { kivra::PoolSystem::ReturnObject(Ref<Node>(node)); });
}

void UIMoneyTooltip::SetAmountText(int amount) {
  if (amount != 0) lastSign = amount < 0 ? "-" : "+";
  // fabs works in floating point, so even the lowest int has a magnitude, which is then saturated
  // back into int.
  amountText->SetText(MoneyTextInFull(Saturate<int>(std::fabs(amount)), lastSign + "$ "));
  amountText->color = lastSign == "-" ? kit::kLost : kit::kWon;
}
