/*
 * Counts the advertisements watched for each offer and pays the offer's reward in two steps.
 * `AddWatch` raises the count and notes the offer's id in `owedWatches`; `SettleWatch` later
 * removes one such id and pays if the count has reached the requirement. `SettleOwedWatches` does
 * the same for whatever is left in the list. The functions before the document tie the saved
 * records to the catalogue by id.
 */
#include "features/rewardedads/user_rewards.h"

#include "playerdata/reward_consumer.h"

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

void UserRewards::Fields(Archive& a) { a("rewardedAd", rewardedAd)("owedWatches", owedWatches); }

void UserRewards::OnLoad() { rewardedAd.OnLoad(); }

void UserRewards::UpdateWatchAdCount(int rewardedAdId, int count) {
  // An id without a counter changes nothing, yet the document is still saved.
  if (const auto data = rewardedAd.Find(rewardedAdId)) data->watchAdCount = count;
  Save();
}

// A game killed in the half second before the reward would otherwise lose the advertisement it has just shown.
void UserRewards::AddWatch(const std::shared_ptr<RewardedAdData>& data, int amount) {
  data->watchAdCount += amount;
  owedWatches.push_back(data->DetailId());
  Save();
}

int UserRewards::SettleWatch(const std::shared_ptr<RewardedAdData>& data) {
  // Two watches of one offer leave its id in the list twice, and each call settles one of them.
  const auto owed = std::ranges::find(owedWatches, data->DetailId());
  if (owed == owedWatches.end()) return data->watchAdCount;

  const auto offer = data->Detail();
  int count = data->watchAdCount;
  LocalData::SaveTogether([&] {
    // Erased before the reward is paid, while the iterator still holds. The id goes even if the
    // offer has left the catalogue.
    owedWatches.erase(owed);
    // Pays at most once for each watch and keeps the surplus: a count of 6 against a requirement
    // of 5 pays and leaves 1, while 4 pays nothing.
    if (offer && count >= offer->watchRequire) {
      count -= offer->watchRequire;
      RewardConsumer::ConsumeReward(*offer->reward);
    }
    UpdateWatchAdCount(data->DetailId(), count);
  });
  return count;
}

void UserRewards::SettleOwedWatches() {
  // Each pass takes one id off the list, through `SettleWatch` or the erase below, and that is
  // what ends the loop.
  while (!owedWatches.empty()) {
    if (const auto data = rewardedAd.Find(owedWatches.front())) {
      SettleWatch(data);
      continue;
    }
    // Its count went with its offer, so nothing tells what the watch would have paid.
    Log::Warning("An advertisement watched for offer {} goes unpaid: the offer has left the catalogue",
                 owedWatches.front());
    owedWatches.erase(owedWatches.begin());
    Save();
  }
}

}  // namespace kivra
