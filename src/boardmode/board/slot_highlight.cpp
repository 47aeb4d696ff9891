/*
 * Moves and scales a row of slots each frame so that the one under a sweeping holder stands out.
 * Update runs one of three phases: following the holder, waiting until the balls have passed the
 * slots, and easing back to rest. The phases steer smoothed values, and Update then writes them to
 * the nodes together. The neighbour search in BlendAt needs the slots added from left to right.
 */
#include "boardmode/board/slot_highlight.h"

#include "core/extensions/list_ext.h"

namespace Brevano {
namespace {

constexpr float kShortestSmoothTime = 0.01f;
constexpr float kCentreSmoothShare = 0.4f;
constexpr float kRestTolerance = 0.001f;

}  // namespace

void SlotHighlight::Smoothed::Approach(float target, float smoothTime) {
  value = SmoothDamp(value, target, velocity, std::max(smoothTime, kShortestSmoothTime), Time::Delta());
}

void SlotHighlight::Entry::Apply() const {
  slot->SetHighlightMultiplier(multiplier.value);
  slot->node->SetPosition(baseLocalPosition + Vec2(horizontalOffset.value, 0));
}

void SlotHighlight::AddSlot(Slot& slot) { entries.push_back({slot, slot.node->Position()}); }

void SlotHighlight::BeginSweep(float holderX, float speed) {
  state = State::Sweeping;
  previousBallX.reset();
  smoothedBallSpeedX = {};
  // Starting at the holder keeps the centre from gliding in from the last sweep.
  resolvedSlotPushCenterX = {holderX};
  configuredDropBallSpeedX = speed;
}

void SlotHighlight::Reset() {
  state = State::AtRest;
  highlightedSlotIndex.reset();
  for (Entry& entry : entries) {
    // The members left out take their defaults: scale 1, offset 0 and no velocity, so no old
    // motion carries on.
    entry = {entry.slot, entry.baseLocalPosition};
    entry.Apply();
  }
}

void SlotHighlight::Update(float holderX, std::span<const Ref<Ball>> boardBalls) {
  // A frame without elapsed time would divide by zero in MeasureSmoothTime.
  if (entries.empty() || state == State::AtRest || Time::Delta() == 0) return;
  highlightedSlotIndex.reset();
  if (state == State::Sweeping) {
    FollowHolder(holderX);
  } else if (state == State::WaitingAllBallsBelowSlots) {
    WaitForBalls(boardBalls);
  } else {
    ReturnToRest();
  }
  for (const Entry& entry : entries) entry.Apply();
}

void SlotHighlight::FollowHolder(float holderX) {
  const float smoothTime = MeasureSmoothTime(holderX);
  const Blend blend = BlendAt(holderX);
  highlightedSlotIndex = blend.share < 0.5f ? blend.left : blend.right;

  const float leftX = entries[blend.left].X();
  const float rightX = entries[blend.right].X();
  resolvedSlotPushCenterX.Approach(Lerp(leftX, rightX, blend.share),
                                   slotHighlightPushCenterSmoothTime * kCentreSmoothShare);

  for (int i = 0; i < std::ssize(entries); ++i) {
    Entry& entry = entries[i];
    float push = 0;
    if (blend.left != blend.right) {
      // Halfway between two slots the left one heads for -0.12 and the right one for 0.12 at a
      // push distance of 0.24; slots farther out go the full distance.
      push = Lerp(PushFrom(leftX, entry.X()), PushFrom(rightX, entry.X()), blend.share);
    } else if (i != blend.left) {
      // Beyond the ends, the end slot heads for its own place and the others are pushed away from
      // the smoothed centre.
      push = PushFrom(resolvedSlotPushCenterX.value, entry.X());
    }
    entry.multiplier.Approach(Lerp(1.f, FullScale(), blend.WeightOf(i)), smoothTime);
    entry.horizontalOffset.Approach(push, std::min(slotHighlightPushSmoothTime, smoothTime));
  }
}

/// The faster the holder, the sooner the slots answer.
float SlotHighlight::MeasureSmoothTime(float holderX) {
  // The first frame of a sweep has no earlier position, so only the configured speed counts there.
  if (previousBallX)
    smoothedBallSpeedX.Approach(std::abs(holderX - *previousBallX) / Time::Delta(), slotSpeedMeasureSmoothTime);
  previousBallX = holderX;

  const float haste =
      InverseLerp(0, slotHighlightReferenceSpeed, std::max(smoothedBallSpeedX.value, configuredDropBallSpeedX));
  // At the default settings a speed of 1.5 gives a haste of 0.5 and a smooth time of 0.12. The max
  // keeps a fast time set above the normal one from slowing the slots down as the speed rises.
  return Lerp(std::max(slotHighlightSmoothTime, slotHighlightFastSmoothTime), slotHighlightFastSmoothTime, haste);
}

SlotHighlight::Blend SlotHighlight::BlendAt(float holderX) const {
  const int last = static_cast<int>(entries.size()) - 1;
  if (holderX < entries.front().X()) return {0, 0};
  for (int left = 0; left < last; ++left) {
    if (holderX > entries[left + 1].X()) continue;
    // With slots at 0 and 1, a holder at 0.25 gives the right slot a share of about 0.16 rather
    // than 0.25, so the highlight lingers on the nearer slot.
    return {left, left + 1, glm::smoothstep(0.f, 1.f, InverseLerp(entries[left].X(), entries[left + 1].X(), holderX))};
  }
  return {last, last};
}

float SlotHighlight::PushFrom(float centreX, float slotX) const {
  if (std::abs(slotX - centreX) <= slotHighlightPushDeadZone) return 0;
  return std::copysign(slotHighlightPushDistance, slotX - centreX);
}

void SlotHighlight::WaitForBalls(std::span<const Ref<Ball>> boardBalls) {
  for (int i = 0; i < std::ssize(entries); ++i) {
    const float slotY = entries[i].Y();
    const bool hasBallAbove = ListExt::HaveAny(boardBalls, [&](const Ref<Ball>& ball) {
      const Vec2 position = ball->node->WorldPosition();
      // Each ball counts for one slot only, the nearest, so a slot starts to shrink once the balls
      // over its part of the board are below it.
      return position.y > slotY && NearestTo(position.x) == i;
    });
    entries[i].multiplier.Approach(hasBallAbove ? FullScale() : 1, slotHighlightSmoothTime);
    entries[i].horizontalOffset.Approach(0, slotHighlightPushSmoothTime);
  }

  // A board without balls has none that passed the slots, so the slots keep waiting.
  if (boardBalls.empty()) return;
  const float lowestY = std::ranges::min(entries, {}, [](const Entry& entry) { return entry.Y(); }).Y();
  const auto isNear = [&](const Ref<Ball>& ball) {
    return ball->node->WorldPosition().y >= lowestY - slotHighlightResetYOffset;
  };
  if (!ListExt::HaveAny(boardBalls, isNear)) state = State::ResettingSlotHighlights;
}

void SlotHighlight::ReturnToRest() {
  float unrest = 0;
  for (Entry& entry : entries) {
    entry.multiplier.Approach(1, slotHighlightResetSmoothTime);
    entry.horizontalOffset.Approach(0, slotHighlightResetSmoothTime);
    unrest = std::max({unrest, std::abs(entry.multiplier.value - 1), std::abs(entry.horizontalOffset.value)});
  }
  if (unrest <= kRestTolerance) Reset();
}

int SlotHighlight::NearestTo(float x) const {
  const auto isNearer = [x](const Entry& a, const Entry& b) { return std::abs(a.X() - x) < std::abs(b.X() - x); };
  return static_cast<int>(std::min_element(entries.begin(), entries.end(), isNearer) - entries.begin());
}

Ref<Slot> SlotHighlight::TakeDropSlot(float holderX) {
  if (entries.empty()) return nullptr;
  // The index is empty before the first sweeping update, so the nearest slot fills in.
  Entry& entry = entries[highlightedSlotIndex.value_or(NearestTo(holderX))];
  entry.multiplier = {FullScale()};
  entry.Apply();
  return entry.slot;
}

}  // namespace Brevano
