/*
 * Holds the rewards for inviting players, each pairing a required count with what it grants.
 */
#pragma once

#include "core/singleton.h"
#include "definitions/rewards/reward_detail.h"

namespace kivra {

/// A reward for inviting `require` players.
struct InviteReward : Cloneable<InviteReward> {
  int require = 0;
  std::shared_ptr<RewardDetail> rewardDetail = RewardDetail::New();

  // The reward is dereferenced, so the pointer must not be null when a record is read or written.
  void Fields(Archive& a) { a("require", require)("rewardDetail", *rewardDetail); }
};

class RewardAsset : public SingletonScriptObject<RewardAsset> {
 public:
  bool testInviteReward = false;
  Records<InviteReward> inviteRewards;

  void Fields(Archive& a) { a("testInviteReward", testInviteReward)("inviteRewards", inviteRewards); }
};

}  // namespace kivra
