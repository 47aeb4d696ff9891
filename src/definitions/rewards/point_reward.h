#pragma once

#include "definitions/rewards/reward_detail.h"

namespace kivra {

/// A milestone of a quest group or a wheel.
struct PointReward {
  int point = 10;
  std::shared_ptr<RewardDetail> reward = RewardDetail::New();

  /// The copy's reward has a new id.
  std::shared_ptr<PointReward> Clone() const;
  void Fields(Archive& a);
};

using PointUpdateEvent = Signal<int /*lastPoint*/, int /*currentPoint*/>;

}  // namespace kivra
