#pragma once

#include "definitions/group_asset.h"
#include "definitions/properties/stat_group.h"

namespace kivra {

struct UnlockConditionGroup : StatGroup {
  using StatGroup::StatGroup;
};

/// Met once a player stat has reached `requireValue`.
struct UnlockConditionDetail : BaseData {
  /// Shown in the place of a condition's name where there is none.
  static constexpr const char* kNoCondition = "No Condition";

  std::string displayName;
  int groupId = 0;
  int statId = 0;
  int requireValue = 0;

  using BaseData::BaseData;

  bool Satify() const;
  void Fields(Archive& a) override;
};

enum class UnlockContentType { None = -1, Item, Feature };

/// An item or a feature, and the condition that opens it.
class UnlockContentDetail : public BaseData {
 public:
  UnlockContentType type = UnlockContentType::Item;
  /// Replaces the item's or the feature's.
  Sprite icon;
  int conditionId = kNoId;
  int itemDefinitionId = kNoId;
  int contentId = kNoId;

  using BaseData::BaseData;

  std::shared_ptr<UnlockConditionDetail> UnlockCondition() const;
  /// Leaves `conditionId` as it is.
  void SetUnlockCondition(std::shared_ptr<UnlockConditionDetail> value) { condition = std::move(value); }
  std::string UnlockConditionName() const;
  std::string UnlockConditionDisplayName() const;

  Sprite Icon() const;
  engine::Template Template() const;
  /// Looked up once, even when the content is missing.
  std::string DisplayName() const;

  void Fields(Archive& a) override;

 private:
  bool IsItem() const { return type == UnlockContentType::Item; }

  mutable std::shared_ptr<UnlockConditionDetail> condition;
  mutable Sprite cachedIcon;
  mutable engine::Template cachedTemplate;
  mutable std::optional<std::string> cachedName;
};

/// The unlock conditions, grouped by the stat that drives them, and what they open.
class UnlockContentAsset : public BaseGroupAsset<UnlockContentAsset, UnlockConditionDetail, UnlockConditionGroup> {
 public:
  Records<UnlockContentDetail> unlockContents;

  void Init() override;
  int GetGroupId(const UnlockConditionDetail& data) const override { return data.groupId; }

  /// The driving stats, and then every other stat that `FindConditions` was asked about.
  std::vector<int> StatIds() const;
  std::shared_ptr<UnlockConditionDetail> FindCondition(int unlockConditionId) const { return Find(unlockConditionId); }
  Records<UnlockConditionDetail> FindConditions(int statId) { return FindByGroup(statId); }
  std::shared_ptr<UnlockContentDetail> FindContent(int unlockContentId) const;

  /// Replaces a content that has the same id.
  void AddContent(std::shared_ptr<UnlockContentDetail> unlockContent);
  void RemoveContent(int unlockContentId);
  /// Moves the content to the progress step that matches its condition.
  void UpdateLinkedProgress(const UnlockContentDetail& unlockContent) const;

  void Fields(Archive& a);

 private:
  std::unordered_map<int, std::shared_ptr<UnlockContentDetail>> unlockContentMap;
};

}  // namespace kivra
