#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/catalogues/rewarded_ad_asset.h"
#include "playerdata/data_group.h"
#include "playerdata/local_data.h"
#include "playerdata/synchronizable_time.h"

namespace kivra {

/// How many advertisements the player has watched towards one offer since its last reward.
class RewardedAdData final : public DataObject<RewardedAdConfig> {
 public:
  using DataObject::DataObject;

  int watchAdCount = 0;

  void Fields(Archive& a) override;

 protected:
  std::shared_ptr<RewardedAdConfig> GetDetail() const override;
};

class RewardedAdDataGroup final : public GroupObject<RewardedAdGroup> {
 public:
  /// For loading.
  RewardedAdDataGroup() = default;
  explicit RewardedAdDataGroup(const RewardedAdGroup& group) : GroupObject(group), refreshTime(group.id) {}

  /// Carried for the group's refresh settings, which nothing acts on yet.
  SynchronizableTime refreshTime;

  bool Refreshable() const { return Detail() && Detail()->refreshConfig.enabled; }
  double LastSeconds() const { return refreshTime.DiffSeconds(); }
  std::string ToString() const { return Detail() ? Detail()->name : ""; }

  void Fields(Archive& a) override;

 protected:
  std::shared_ptr<RewardedAdGroup> GetDetail() const override;
};

/// The player's counters, one for each offer of the catalogue.
class RewardedAdSaveData final
    : public BaseDataGroup<RewardedAdData, RewardedAdConfig, RewardedAdDataGroup, RewardedAdGroup> {
 protected:
  std::shared_ptr<RewardedAdData> CreateNew(const RewardedAdConfig& config) override;
  std::shared_ptr<RewardedAdDataGroup> CreateNewGroup(const RewardedAdGroup& group) override;
  std::shared_ptr<RewardedAdConfig> FindDetail(int id) override;
  Records<RewardedAdConfig> FindDetailsByGroup(int groupId) override;
  std::shared_ptr<RewardedAdGroup> FindGroupDetail(int groupId) override;
  std::shared_ptr<RewardedAdGroup> FindGroupDetail(const RewardedAdConfig& config) override;
  Records<RewardedAdGroup> GroupDetails() override;
};

/// The counters of the watch-N-advertisements offers. They stay on the device, and only grow and wrap at each reward.
/// Observers of a group listen under its id's decimal text.
class UserRewards final : public BaseUserData {
 public:
  static constexpr std::string_view kName = "UserRewards";
  static Ref<UserRewards> Ins() { return LocalData::Get<UserRewards>(); }

  RewardedAdSaveData rewardedAd;

  /// Throws for a group that the catalogue lacks.
  const RewardedAdSaveData::Datas& FindByGroup(int groupId) { return rewardedAd.FindByGroup(groupId); }
  /// Sets the offer's count, when the player has the offer, and saves the document at once.
  void UpdateWatchAdCount(int rewardedAdId, int count);

  /// Adds a watched advertisement to the count and saves it at once as owed. `SettleWatch` pays for it later, or the
  /// quit if that comes first, or the next start if the game is killed before either.
  void AddWatch(const std::shared_ptr<RewardedAdData>& data, int amount);
  /// Pays the offer's reward once when the count has reached it, takes the requirement off and saves. Returns the
  /// count, which a watch that was settled already leaves as it is.
  int SettleWatch(const std::shared_ptr<RewardedAdData>& data);
  /// For the boot: the watches that the last run did not settle.
  void SettleOwedWatches();
  /// The offer of each watch that has yet to be paid for.
  const std::vector<int>& OwedWatches() const { return owedWatches; }

  void Fields(Archive& a) override;

 private:
  void OnLoad() override;
  void OnQuit() override { SettleOwedWatches(); }

  /// The offer of each watched advertisement that has yet to be paid for, in the order they were watched.
  std::vector<int> owedWatches;
};

}  // namespace kivra
