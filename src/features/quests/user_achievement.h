#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "definitions/catalogues/achievement_asset.h"
#include "playerdata/consumed_rewards.h"
#include "playerdata/data_group.h"
#include "playerdata/local_data.h"

namespace kivra {

/// A goal on a player stat. It keeps no count, and nothing announces the moment at which the stat reaches it.
class Achievement final : public DataObject<AchievementDetail> {
 public:
  using DataObject::DataObject;

  static bool Satify(const StatRequireDetail& require);

  int GroupId() const { return Detail()->groupId; }
  const StatRequireDetail& Require() const { return Detail()->require; }
  /// The stat's value.
  int Progress() const;
  /// Stays true after the claim.
  bool CanClaim() const { return Satify(Require()); }
  bool AwaitsClaim() const { return CanClaim() && !claimed; }

  bool Active() const { return active; }
  void SetActive(bool value);
  bool Hide() const { return hide; }
  bool Claimed() const { return claimed; }
  void SetClaimed(bool value);

  void Notify() const;
  /// The observer is notified at once.
  void Subscibe(const ObserverRef& observer) const;
  /// From every scope of the document.
  void Unsubcribe(const ObserverRef& observer) const;

  void Fields(Archive& a) override;

 private:
  std::shared_ptr<AchievementDetail> GetDetail() const override;

  bool active = true;
  bool hide = false;
  bool claimed = false;
};

class AchievementGroup final : public GroupObject<AchievementGroupDetail> {
 public:
  using GroupObject::GroupObject;

 private:
  std::shared_ptr<AchievementGroupDetail> GetDetail() const override;
};

/// The player's achievements, on this device only. It notifies under the decimal text of an achievement's definition id
/// and of a group's id.
class UserAchievement final
    : public BaseUserDataGroup<Achievement, AchievementDetail, AchievementGroup, AchievementGroupDetail> {
 public:
  static constexpr std::string_view kName = "UserAchievement";
  static Ref<UserAchievement> Ins() { return LocalData::Get<UserAchievement>(); }

  /// For a game that adds achievements of its own to raise.
  Signal<Achievement&> onAchievementAdded;
  Signal<Achievement&> onAchievementRemoved;
  Signal<Achievement&, const ConsumedRewards&> onAchievementClaimed;

  /// False for a group that the document lacks.
  bool HaveAchievementReward(int achievementGroupId);
  /// Saves the claim together with what it pays. Does nothing for one that is null, unreached or claimed.
  void Claim(std::shared_ptr<Achievement> achievement);

  void Fields(Archive& a) override;

 private:
  bool CanCreateData(const AchievementDetail& detail, AchievementGroup& group) override;
  std::shared_ptr<Achievement> CreateNew(const AchievementDetail& detail) override;
  std::shared_ptr<AchievementGroup> CreateNewGroup(const AchievementGroupDetail& groupDetail) override;
  std::shared_ptr<AchievementDetail> FindDetail(int detailId) override;
  Records<AchievementDetail> FindDetailsByGroup(int groupId) override;
  std::shared_ptr<AchievementGroupDetail> FindGroupDetail(int groupId) override;
  std::shared_ptr<AchievementGroupDetail> FindGroupDetail(const AchievementDetail& detail) override;
  Records<AchievementGroupDetail> GroupDetails() override;

  void Pay(const std::shared_ptr<Achievement>& achievement);

  /// The definitions whose achievements left with their claim, and must not come back at the next load.
  std::vector<int> removedIds;
};

}  // namespace kivra
