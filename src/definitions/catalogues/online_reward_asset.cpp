/*
 * Serialises the tiers of online rewards and finds a reward within a tier, either in the base
 * content or in a layer's overrides.
 */
#include "definitions/catalogues/online_reward_asset.h"

#include "definitions/layers/layer_asset.h"

namespace kivra {

void OnlineRewardDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  // The upper bound is 35791394 minutes, or 2147483640 seconds; one minute more would pass the
  // largest 32-bit `int`.
  a.RequiredWithin("minutes", minutes, 0, kMostMinutes);
  a("serverId", serverId)("rewards", rewards);
}

std::shared_ptr<OnlineRewardDetail> OnlineRewardAsset::Find(int onlineRewardId) const {
  return FindById(onlineRewards, onlineRewardId);
}

std::shared_ptr<RewardDetail> OnlineRewardAsset::FindReward(int onlineRewardId, int rewardId) const {
  const auto tier = Find(onlineRewardId);
  // The search stays inside the tier, so the id of a reward that only another tier has gives null.
  return tier ? FindById(tier->rewards, rewardId) : nullptr;
}

std::shared_ptr<RewardDetail> OnlineRewardAsset::FindReward(const std::shared_ptr<LayerDetail>& layer,
                                                            int onlineRewardId, int rewardId) const {
  // No layer is a caller's error, while a layer without this tier gives an ordinary null.
  if (!layer) throw std::invalid_argument("Layer is null");
  const auto tier = FindBy(layer->onlineRewards, &OnlineRewardLayer::onlineRewardId, onlineRewardId);
  return tier ? FindById(tier->rewards, rewardId) : nullptr;
}

void OnlineRewardAsset::Fields(Archive& a) {
  LayerFields(a);
  a("onlineRewards", onlineRewards);
}

}  // namespace kivra
