#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/observer_provider.h"
#include "definitions/catalogues/quest_asset.h"
#include "playerdata/data_object.h"

namespace kivra {

class QuestGroup;

/// A count, and what it was before its latest change.
struct Progress {
  std::int64_t value = 0;
  std::int64_t lastValue = 0;

  void Fields(Archive& a) { a("value", value)("lastValue", lastValue); }
};

/// The player's side of one quest. It notifies the quests document under its definition id's decimal text.
class Quest final : public DataObject<QuestDetail> {
 public:
  using DataObject::DataObject;

  Progress progress;
  /// Its reward, or its points, have been taken.
  bool claimed = false;
  /// The run whose claim the cloud copy keeps; empty without one.
  std::string claimedBy;

  int GroupId() const { return Detail()->groupId; }
  const kivra::ActionRequire& ActionRequire() const { return Detail()->require; }
  const kivra::ActionRequires& ActionRequires() const { return Detail()->requires_; }
  const StatRequireDetail& StatRequire() const { return Detail()->statRequire; }
  bool IsUseMultiRequires() const { return Detail()->useMultiActions; }
  bool FollowsStat() const { return !IsUseMultiRequires() && StatRequire().statId != kNoId; }

  /// The count that completes it.
  std::int64_t RequireValue() const;
  /// Stays true after the claim.
  bool CanClaim() const { return progress.value >= RequireValue(); }
  bool AwaitsClaim() const { return CanClaim() && !claimed; }
  void SetClaimed(bool value);

  /// Null while the document lacks the group.
  const std::shared_ptr<QuestGroup>& Group() const;
  /// What it pays in its group's layer; null without a group.
  const std::shared_ptr<RewardDetail>& Reward() const;

  bool ContainsAction(int actionId) const;
  /// Looks at the action's arguments only.
  bool Accepts(const ActionData& action) const;
  void AddProgress(std::int64_t value);
  /// Never lowers the count.
  void UpdateProgress(std::int64_t value);

  void Notify() const;
  /// The observer is notified at once.
  void Subscibe(const ObserverRef& observer) const;
  /// From every scope of the document.
  void Unsubcribe(const ObserverRef& observer) const;

  void Fields(Archive& a) override;

 private:
  std::shared_ptr<QuestDetail> GetDetail() const override;

  mutable std::shared_ptr<QuestGroup> group;
  mutable std::shared_ptr<RewardDetail> reward;
};

}  // namespace kivra
