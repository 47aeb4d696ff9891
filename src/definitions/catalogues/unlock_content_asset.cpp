#include "definitions/catalogues/unlock_content_asset.h"

#include "definitions/catalogues/stat_progress_asset.h"
#include "definitions/game/game_definition_asset.h"
#include "definitions/items/item_asset.h"
#include "definitions/player_view.h"

namespace kivra {
namespace {

std::shared_ptr<ItemDetail> ItemOf(const UnlockContentDetail& content) {
  return ItemAsset::Require().Find(content.contentId);
}

std::shared_ptr<FeatureConfig> FeatureOf(const UnlockContentDetail& content) {
  return GameDefinitionAsset::Require().FindFeature(content.contentId);
}

Template ViewOf(const std::shared_ptr<ItemDetail>& item) {
  const Ref<Node> view = item ? item->UITemplate() : nullptr;
  return view ? view->Source() : Template();
}

void RemoveFromSteps(const StatProgressGroupDetail& track, int contentId) {
  for (const auto& step : track.progresses) {
    if (std::erase(step->unlockContentIds, contentId) > 0) step->SetUnlockContents(std::nullopt);
  }
}

/// The step at which a condition on the track's stat is met: one of the linked track, when there is such a track.
std::shared_ptr<ProgressDetail> StepMeeting(const UnlockConditionDetail& condition,
                                            const StatProgressGroupDetail& track) {
  const auto linked = track.LinkedGroup();
  if (!linked) return FindBy(track.progresses, &ProgressDetail::requireValue, condition.requireValue);

  const auto ownStep = track.FindByStatValue(condition.requireValue);
  return ownStep ? FindBy(linked->progresses, &ProgressDetail::requireValue, ownStep->requireValue) : nullptr;
}

}  // namespace

bool UnlockConditionDetail::Satify() const { return Use<PlayerView>().Stat(statId).AsInt() >= requireValue; }

void UnlockConditionDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("displayName", displayName)("groupId", groupId)("statId", statId)("requireValue", requireValue);
}

std::shared_ptr<UnlockConditionDetail> UnlockContentDetail::UnlockCondition() const {
  if (!condition && conditionId != kNoId) condition = UnlockContentAsset::Require().FindCondition(conditionId);
  return condition;
}

std::string UnlockContentDetail::UnlockConditionName() const {
  return UnlockCondition() ? condition->name : UnlockConditionDetail::kNoCondition;
}

std::string UnlockContentDetail::UnlockConditionDisplayName() const {
  return UnlockCondition() ? condition->displayName : UnlockConditionDetail::kNoCondition;
}

Sprite UnlockContentDetail::Icon() const {
  if (icon) return icon;
  if (!cachedIcon) {
    cachedIcon = IsItem() ? FieldOf(ItemOf(*this), &ItemDetail::icon) : FieldOf(FeatureOf(*this), &FeatureConfig::icon);
  }
  return cachedIcon;
}

Template UnlockContentDetail::Template() const {
  if (!cachedTemplate) {
    cachedTemplate = IsItem() ? ViewOf(ItemOf(*this)) : FieldOf(FeatureOf(*this), &FeatureConfig::uiTemplate);
  }
  return cachedTemplate;
}

std::string UnlockContentDetail::DisplayName() const {
  if (!cachedName) {
    cachedName = IsItem() ? FieldOf(ItemOf(*this), &ItemDetail::displayName)
                          : FieldOf(FeatureOf(*this), &FeatureConfig::displayName);
  }
  return *cachedName;
}

void UnlockContentDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("type", type)("icon", icon)("conditionId", conditionId);
  a("itemDefinitionId", itemDefinitionId)("contentId", contentId);
}

void UnlockContentAsset::Init() {
  BaseGroupAsset::Init();
  unlockContentMap.clear();
  for (const auto& content : unlockContents) unlockContentMap[content->id] = content;
}

std::vector<int> UnlockContentAsset::StatIds() const {
  std::vector<int> statIds;
  for (const auto& [statId, conditions] : groupMap) statIds.push_back(statId);
  return statIds;
}

std::shared_ptr<UnlockContentDetail> UnlockContentAsset::FindContent(int unlockContentId) const {
  const auto found = unlockContentMap.find(unlockContentId);
  return found == unlockContentMap.end() ? nullptr : found->second;
}

void UnlockContentAsset::AddContent(std::shared_ptr<UnlockContentDetail> unlockContent) {
  RemoveContent(unlockContent->id);
  unlockContentMap[unlockContent->id] = unlockContent;
  unlockContents.push_back(std::move(unlockContent));
}

void UnlockContentAsset::RemoveContent(int unlockContentId) {
  std::erase(unlockContents, FindContent(unlockContentId));
  unlockContentMap.erase(unlockContentId);
}

void UnlockContentAsset::UpdateLinkedProgress(const UnlockContentDetail& unlockContent) const {
  const Records<StatProgressGroupDetail>& tracks = StatProgressAsset::Require().groups;
  if (unlockContent.conditionId == kNoId) {
    for (const auto& track : tracks) RemoveFromSteps(*track, unlockContent.id);
    return;
  }

  const auto condition = FindCondition(unlockContent.conditionId);
  if (!condition) return;
  for (const auto& track : tracks) {
    if (track->statId != condition->statId) continue;
    const auto linked = track->LinkedGroup();
    RemoveFromSteps(linked ? *linked : *track, unlockContent.id);
    if (const auto step = StepMeeting(*condition, *track)) {
      step->unlockContentIds.push_back(unlockContent.id);
      step->SetUnlockContents(std::nullopt);
    }
  }
}

void UnlockContentAsset::Fields(Archive& a) {
  BaseGroupAsset::Fields(a);
  a("unlockContents", unlockContents);
}

}  // namespace kivra
