/*
 * Shows the money of a drop as notes that hop out of the slot and fly to the counter, where each
 * adds its share to the total as it lands. The number on screen and the number it is heading for
 * are kept apart, so an arrival can raise the target while an earlier count is still running. Once
 * the drop is finished, the total is set outright, and later arrivals play their burst, sound and
 * swell without changing it.
 */
#include "boardmode/flow/money_display.h"

#include "boardmode/sound/sound_manager.h"
#include "core/pools/pool_system.h"
#include "engine/render/camera.h"
#include "game/shell/money_text.h"

namespace Brevano {
namespace {

using kivra::PoolSystem;

constexpr float kCountSeconds = 0.5f;
constexpr float kBurstSeconds = 0.5f;
constexpr float kLabelTravel = 1.1f;
constexpr float kLabelRiseSeconds = 0.65f;

// A note hops out of its slot, hovers, and flies to the counter.
constexpr float kNoteStagger = 0.08f;
constexpr float kHopHeight = 0.7f;
constexpr float kHopSeconds = 0.25f;
constexpr float kHoverSeconds = 0.2f;
constexpr float kFlightSeconds = 0.35f;

constexpr float kIconSwell = 1.1f;
constexpr float kIconSwellSeconds = 0.05f;

/// The nearest point at which something of that size is wholly in view.
Vec2 KeptOnScreen(Vec2 point, Vec2 size) {
  const Camera& camera = Camera::Main();
  const Vec2 centre = camera.ScreenToWorld(Screen::Size() / 2.f);
  // Floored at 0 for something larger than the view: a negative reach would put the lower bound of
  // the clamp above the upper one. With 0 the point falls on the centre of the view.
  const Vec2 reach = glm::max((camera.ViewSize() - size) / 2.f, Vec2(0));
  return glm::clamp(point, centre - reach, centre + reach);
}

Vec2 JumpTarget(const Node& note) {
  const Vec2 hop{Random::Cosmetic().Range(-2.f, 2.f), Random::Cosmetic().Range(0.25f, 0.65f)};
  return KeptOnScreen(note.WorldPosition() + hop, note.WorldBounds().size);
}

// Relies on the note being at scale 1, as FlyNote sets it, so that the ratio of sizes is itself
// the scale to reach. The smaller ratio makes the note fit both ways: a note of 2 by 4 and an icon
// of 1 by 1 give 0.25.
float ArrivalScale(const Node& note, const Node& icon) {
  constexpr float kSmallest = 0.05f;
  const Vec2 fit = icon.WorldBounds().size / note.WorldBounds().size;
  return std::max(std::min(fit.x, fit.y), kSmallest);
}

}  // namespace

void MoneyDisplay::Clear() {
  // The flights end before their notes go back to the pool; otherwise a running sequence would go
  // on moving a returned note and then return it a second time.
  flights.Reset();
  for (const Ref<Node>& effect : moneyEffectParent->Children()) PoolSystem::ReturnObject(effect);
  SetTotalMoneyImmediate(0);
}

void MoneyDisplay::FinishDrop(int total) {
  isBallReachedMoneyDisplayFinalized = true;
  SetTotalMoneyImmediate(total);
}

void MoneyDisplay::SetTotalMoneyImmediate(int money) {
  // A count that is still running would write its own numbers over this one in the next frames.
  totalMoneyCollectSeq.Kill();
  queuedTotalMoney = std::max(money, 0);
  UpdateTotalMoneyText(queuedTotalMoney);
}

// Starts from the number on screen, not from the old target. With 40 shown on the way to 100, an
// arrival of 50 makes the target 150 and the count goes on from 40, so breaking off the first
// count loses nothing.
void MoneyDisplay::CountTotalTo(int target, Callback<> onComplete) {
  totalMoneyCollectSeq.Kill();
  queuedTotalMoney = target;
  const auto show = [this](int money) { UpdateTotalMoneyText(money); };
  totalMoneyCollectSeq =
      CountTo(this, totalMoney, target, kCountSeconds, show).Ease(Ease::InOutSine).OnComplete(onComplete);
}

void MoneyDisplay::UpdateTotalMoneyText(int money) {
  totalMoney = money;
  totalMoneyText->SetText(MoneyTextInFull(money));
}

void MoneyDisplay::PlayBallReachedMoneyCollectEffect(const Ball& ball, int money, const MoneyBoard& slot) {
  // Rank 0 gives one note. At rank 2, a sum of 10 becomes 3, 3 and 4, leaving 0, 0.08 and 0.16
  // seconds after the call. A sum of 0 sends no note.
  const std::vector<int> shares = SplitMoney(money, static_cast<int>(slot.ColorRank()) + 1);
  for (int i = 0; i < std::ssize(shares); ++i) FlyNote(ball.node->WorldPosition(), shares[i], i * kNoteStagger);
}

void MoneyDisplay::FlyNote(Vec2 from, int share, float delay) {
  Node& note = *PoolSystem::RequireObject(gameConfigSO->moneyEffectPrefab);
  note.SetParent(moneyEffectParent);
  note.SetScale(1).SetWorldPosition(from);
  ShowLabel(share, {.spawnPosition = from, .moveDirection = {0, 1}, .duration = kLabelRiseSeconds});

  // A note lands 0.8 seconds after its delay: 0.25 for the hop, 0.2 for the hover and 0.35 for the
  // flight, during which it also shrinks. Both end points and the final scale are worked out here,
  // before it moves.
  Tween::Sequence(flights)
      .AppendInterval(delay)
      .Append(Tween::Jump(note, JumpTarget(note), kHopHeight, 1, kHopSeconds).Ease(Ease::InOutSine))
      .AppendInterval(kHoverSeconds)
      .Append(Tween::Move(note, moneyDes->WorldPosition(), kFlightSeconds).Ease(Ease::InOutSine))
      .Join(Tween::Scale(note, ArrivalScale(note, *moneyDes), kFlightSeconds).Ease(Ease::InOutSine))
      .OnComplete(note, [this, &note, share] { OnNoteArrived(note, share); });
}

void MoneyDisplay::OnNoteArrived(Node& note, int share) {
  gameConfigSO->PlayGroundHitEffect(moneyIngame->WorldPosition(), kBurstSeconds);
  if (!isBallReachedMoneyDisplayFinalized) QueueTotalMoneyCollect(share);
  PoolSystem::ReturnObject(note);
  PlayCountSound(share);

  // Notes can land closer together than one swell lasts. Each swell is measured from the scale
  // stored at creation, so one that is cut short does not leave the icon larger for good.
  Tween::KillAll(moneyDes);
  Tween::Sequence(moneyDes)
      .Append(Tween::Scale(moneyDes, moneyDesScale * kIconSwell, kIconSwellSeconds).Ease(Ease::InOutSine))
      .Append(Tween::Scale(moneyDes, moneyDesScale, kIconSwellSeconds).Ease(Ease::InOutSine));
}

void MoneyDisplay::ShowMoneyTooltip(int money, float flightSeconds, float countSeconds) {
  ShowLabel(money, {.spawnPosition = moneyDes->WorldPosition(),
                    .moveDirection = {0, -1},
                    .duration = flightSeconds,
                    .holdAndCountDuration = countSeconds,
                    .showMoneyImage = true});
}

void MoneyDisplay::ShowLabel(int amount, UIMoneyTooltip::Flight flight) {
  const auto label = PoolSystem::RequireObject<UIMoneyTooltip>(gameConfigSO->moneyTooltipPrefab);
  // The label will hang under the effect parent, so its size is scaled by that parent before it is
  // compared with the view.
  const Vec2 size = label->node->Size() * moneyEffectParent->WorldScale();
  flight.spawnPosition = KeptOnScreen(flight.spawnPosition, size);
  flight.moveDistance = kLabelTravel;
  flight.parent = moneyEffectParent;
  label->ShowTooltip(amount, flight);
}

void MoneyDisplay::PlayCountSound(int money) {
  SoundManager::Ins()->PlayOneShot(money > 0 ? "sfx_moneycount_1s" : "countMoneyShort", /*repeat=*/false,
                                   /*oneSoundAsOnce=*/true);
}

}  // namespace Brevano
