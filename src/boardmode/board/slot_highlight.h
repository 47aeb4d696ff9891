#pragma once

#include <optional>
#include <span>
#include <vector>

#include "boardmode/board/ball.h"
#include "boardmode/widgets/slot.h"

namespace Brevano {

/// Shows where a tap will drop the ball: the drop slot under the holder grows, and its neighbours make way.
/// Lengths are world units and times are smooth times in seconds.
class SlotHighlight {
 public:
  float slotHighlightMaxScale = 1.14f;
  float slotHighlightSmoothTime = 0.16f;
  /// At and above the reference speed of the holder.
  float slotHighlightFastSmoothTime = 0.08f;
  float slotHighlightReferenceSpeed = 3;
  float slotSpeedMeasureSmoothTime = 0.08f;
  /// How far below the slots the last ball must be before they return to rest.
  float slotHighlightResetYOffset = 0.1f;
  float slotHighlightResetSmoothTime = 0.12f;
  float slotHighlightPushDistance = 0.24f;
  float slotHighlightPushSmoothTime = 0.11f;
  float slotHighlightPushCenterSmoothTime = 0.08f;
  float slotHighlightPushDeadZone = 0.03f;

  /// From left to right. Where the slot stands is its place of rest.
  void AddSlot(Slot& slot);

  /// `speed` is the holder's highest mean speed.
  void BeginSweep(float holderX, float speed);
  /// The slots that a ball has yet to pass stay large, and once every ball on the board is below them, all ease back.
  void EndSweep() { state = State::WaitingAllBallsBelowSlots; }
  /// Puts every slot at rest at once.
  void Reset();
  void Update(float holderX, std::span<const Ref<Ball>> boardBalls);

  /// The highlighted slot, or else the one nearest to the holder, which jumps to its full size. Null without slots.
  Ref<Slot> TakeDropSlot(float holderX);

 private:
  enum class State { AtRest, Sweeping, WaitingAllBallsBelowSlots, ResettingSlotHighlights };

  /// A value that follows its target with critical damping.
  struct Smoothed {
    float value = 0;
    float velocity = 0;

    void Approach(float target, float smoothTime);
  };

  struct Entry {
    Ref<Slot> slot;
    Vec2 baseLocalPosition;
    Smoothed multiplier{1};
    Smoothed horizontalOffset;

    float X() const { return slot->node->WorldPosition().x; }
    float Y() const { return slot->node->WorldPosition().y; }
    void Apply() const;
  };

  /// The two neighbouring slots around the holder, and the right one's share of the highlight. Beyond the outermost
  /// slot, both are that one.
  struct Blend {
    int left = 0;
    int right = 0;
    float share = 0;

    float WeightOf(int index) const { return (index == left ? 1 - share : 0) + (index == right ? share : 0); }
  };

  void FollowHolder(float holderX);
  float MeasureSmoothTime(float holderX);
  Blend BlendAt(float holderX) const;
  float PushFrom(float centreX, float slotX) const;
  void WaitForBalls(std::span<const Ref<Ball>> boardBalls);
  void ReturnToRest();
  int NearestTo(float x) const;
  float FullScale() const { return std::max(slotHighlightMaxScale, 1.f); }

  std::vector<Entry> entries;
  State state = State::AtRest;
  std::optional<int> highlightedSlotIndex;
  std::optional<float> previousBallX;
  Smoothed smoothedBallSpeedX;
  Smoothed resolvedSlotPushCenterX;
  float configuredDropBallSpeedX = 0;
};

}  // namespace Brevano
