#pragma once

#include "core/singleton.h"
#include "definitions/layers/layered_content.h"
#include "definitions/rewards/reward_detail.h"

namespace kivra {

/// A tier of minutes played in one day. A player gets one of its rewards.
struct OnlineRewardDetail : BaseData {
  /// The most minutes whose seconds an `int` holds.
  static constexpr int kMostMinutes = std::numeric_limits<int>::max() / 60;

  int minutes = 0;
  int serverId = 0;
  Records<RewardDetail> rewards;

  using BaseData::BaseData;

  /// Content holds no more than `kMostMinutes`; beyond that, as in a record made in code, it stops at the largest.
  int Seconds() const { return Saturate<int>(minutes * 60.0); }
  std::string ToString() const override { return std::to_string(minutes) + " minutes"; }
  void Fields(Archive& a) override;
};

class OnlineRewardAsset : public SingletonScriptObject<OnlineRewardAsset>, public LayeredContent {
 public:
  Records<OnlineRewardDetail> onlineRewards;

  std::shared_ptr<OnlineRewardDetail> Find(int onlineRewardId) const;
  std::shared_ptr<RewardDetail> FindReward(int onlineRewardId, int rewardId) const;
  /// Looks only at the layer's overrides, never at the tier's own rewards. Throws when there is no layer.
  std::shared_ptr<RewardDetail> FindReward(const std::shared_ptr<LayerDetail>& layer, int onlineRewardId,
                                           int rewardId) const;

  void Fields(Archive& a);
};

}  // namespace kivra
