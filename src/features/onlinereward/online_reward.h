#pragma once

#include <memory>
#include <string>

#include "definitions/catalogues/online_reward_asset.h"
#include "playerdata/remotedata/own_records.h"

namespace kivra {

/// One rung of the day's ladder: a tier of minutes and the reward that was drawn for it.
class OnlineReward final : public Object {
 public:
  /// For loading.
  OnlineReward() = default;
  OnlineReward(int id, std::shared_ptr<RewardDetail> reward)
      : id(id), rewardId(reward ? reward->id : kNoId), reward(std::move(reward)) {}

  /// The tier's id.
  int id = 0;
  int rewardId = kNoId;
  bool claimed = false;
  /// The run whose claim the cloud copy keeps; empty without one.
  std::string claimedBy;

  /// Null while the content lacks the tier.
  std::shared_ptr<OnlineRewardDetail> Detail() const { return OnlineRewardAsset::Require().Find(id); }
  /// Null while the content lacks it. Not saved: looked up again at each load.
  const std::shared_ptr<RewardDetail>& Reward() const { return reward; }
  void SetReward(std::shared_ptr<RewardDetail> drawn) { reward = std::move(drawn); }
  /// The tier's minutes, 0 without a tier.
  int Minutes() const;
  /// What the slot needs, in seconds of play since the claim before it.
  int RequireSeconds() const;

  std::string ToString() const { return std::to_string(Minutes()) + " Minutes"; }
  void Fields(Archive& a) {
    a("id", id)("rewardId", rewardId)("claimed", claimed);
    remotedata::ReadLeniently(a, "claimedBy", claimedBy);
  }

 private:
  std::shared_ptr<RewardDetail> reward;
};

}  // namespace kivra
