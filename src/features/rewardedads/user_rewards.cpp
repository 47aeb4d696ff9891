#include "features/rewardedads/user_rewards.h"

namespace kivra {
namespace {

RewardedAdAsset& Catalogue() { return RewardedAdAsset::Require(); }

}  // namespace

void RewardedAdData::Fields(Archive& a) {
  DataObject::Fields(a);
  a("watchAdCount", watchAdCount);
}

std::shared_ptr<RewardedAdConfig> RewardedAdData::GetDetail() const { return Catalogue().Find(detailId); }

void RewardedAdDataGroup::Fields(Archive& a) {
  GroupObject::Fields(a);
  a("refreshTime", refreshTime);
}

std::shared_ptr<RewardedAdGroup> RewardedAdDataGroup::GetDetail() const { return Catalogue().FindGroup(id); }

// The collection over the catalogue

std::shared_ptr<RewardedAdData> RewardedAdSaveData::CreateNew(const RewardedAdConfig& config) {
  return std::make_shared<RewardedAdData>(config);
}

std::shared_ptr<RewardedAdDataGroup> RewardedAdSaveData::CreateNewGroup(const RewardedAdGroup& group) {
  return std::make_shared<RewardedAdDataGroup>(group);
}

std::shared_ptr<RewardedAdConfig> RewardedAdSaveData::FindDetail(int id) { return Catalogue().Find(id); }

Records<RewardedAdConfig> RewardedAdSaveData::FindDetailsByGroup(int groupId) {
  return Catalogue().FindByGroup(groupId);
}

std::shared_ptr<RewardedAdGroup> RewardedAdSaveData::FindGroupDetail(int groupId) {
  return Catalogue().FindGroup(groupId);
}

std::shared_ptr<RewardedAdGroup> RewardedAdSaveData::FindGroupDetail(const RewardedAdConfig& config) {
  return FindGroupDetail(config.groupId);
}

Records<RewardedAdGroup> RewardedAdSaveData::GroupDetails() { return Catalogue().Groups(); }

// The document

void UserRewards::Fields(Archive& a) { a("rewardedAd", rewardedAd); }

void UserRewards::UpdateWatchAdCount(int rewardedAdId, int count) {
  if (const auto data = rewardedAd.Find(rewardedAdId)) data->watchAdCount = count;
  Save();
}

}  // namespace kivra
