#include "definitions/catalogues/stat_progress_asset.h"

#include "core/extensions/list_ext.h"
#include "definitions/catalogues/unlock_content_asset.h"

namespace kivra {
namespace {

/// The `requireValue` of a step that leaves the one before it without an upper end.
constexpr int kOpenEnded = -1;

Range Between(double min, double max) { return {static_cast<float>(min), static_cast<float>(max)}; }

}  // namespace

std::shared_ptr<StatProgressGroupDetail> ProgressDetail::Group() const {
  if (group.expired()) group = StatProgressAsset::Require().FindGroup(groupId);
  return group.lock();
}

std::shared_ptr<ProgressDetail> ProgressDetail::Next() const {
  if (next.expired() && !isLast) {
    if (const auto track = Group()) {
      next = track->StepAfter(*this);
      isLast = next.expired();
    }
  }
  return next.lock();
}

float ProgressDetail::StepToNext() const {
  const auto step = Next();
  return step ? static_cast<float>(std::int64_t{step->requireValue} - requireValue) : 0;
}

const Records<UnlockContentDetail>& ProgressDetail::UnlockContents() const {
  if (!unlockContents) {
    unlockContents =
        ListExt::Map(unlockContentIds, [](int id) { return UnlockContentAsset::Require().FindContent(id); });
  }
  return *unlockContents;
}

std::shared_ptr<UnlockConditionDetail> ProgressDetail::UnlockCondition() const {
  if (!unlockCondition && unlockConditionId != kNoId) {
    unlockCondition = UnlockContentAsset::Require().FindCondition(unlockConditionId);
  }
  return unlockCondition;
}

void ProgressDetail::SetUnlockCondition(std::shared_ptr<UnlockConditionDetail> condition) {
  unlockConditionId = condition ? condition->id : kNoId;
  unlockCondition = std::move(condition);
}

std::string ProgressDetail::UnlockConditionName() const {
  return UnlockCondition() ? unlockCondition->name : UnlockConditionDetail::kNoCondition;
}

std::string ProgressDetail::ToString() const { return Format("({0},{1})", statValue, requireValue); }

void ProgressDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("displayName", displayName)("icon", icon)("groupId", groupId)("statValue", statValue);
  a("downgradable", downgradable)("requireValue", requireValue)("customTemplate", customTemplate);
  a("unlockContent", unlockContent)("unlockConditionId", unlockConditionId)("unlockContentIds", unlockContentIds);
  a("reward", *reward)("premiumReward", *premiumReward);
}

StatProgressGroupDetail::StatProgressGroupDetail(const StatDefinition& statDefinition)
    : type(statDefinition.progressType), statId(statDefinition.id) {
  id = statDefinition.id;
  name = statDefinition.name;
}

std::shared_ptr<ProgressDetail> StatProgressGroupDetail::Find(int stepId) const { return FindById(progresses, stepId); }

std::shared_ptr<ProgressDetail> StatProgressGroupDetail::FindByStatValue(int statValue) const {
  return FindBy(progresses, &ProgressDetail::statValue, statValue);
}

std::shared_ptr<ProgressDetail> StatProgressGroupDetail::FindByRequireValue(int requireValue) const {
  return FindLastReached(progresses, requireValue);
}

std::shared_ptr<ProgressDetail> StatProgressGroupDetail::StepAfter(const ProgressDetail& step) const {
  return ListExt::Next(progresses, ListExt::Find(progresses, [&](const auto& each) { return each.get() == &step; }));
}

std::shared_ptr<StatProgressGroupDetail> StatProgressGroupDetail::LinkedGroup() const {
  if (!linkedProgress) return nullptr;
  if (linkedGroup.expired()) linkedGroup = StatProgressAsset::Require().FindGroupByStat(progressId);
  return linkedGroup.lock();
}

Records<ProgressDetail> StatProgressGroupDetail::FindLinkedProgresses(int statValue) const {
  const auto from = FindByStatValue(statValue);
  const auto linked = LinkedGroup();
  if (type == StatProgressType::Active || !from || !linked) return {};

  const auto next = StepAfter(*from);
  const bool isOpenEnded = !next || next->requireValue == kOpenEnded;
  return ListExt::FindAll(linked->progresses, [&](const auto& step) {
    return step->requireValue >= from->requireValue && (isOpenEnded || step->requireValue < next->requireValue);
  });
}

Range StatProgressGroupDetail::GetRange(int statValue) const {
  const auto current = FindByStatValue(statValue);
  if (!current) return {};

  const int reached = current->requireValue;
  const auto next = ListExt::Find(progresses, [&](const auto& step) { return step->requireValue > reached; });
  const bool isCumulative = type != StatProgressType::Active && accumulatable;
  return Between(isCumulative ? reached : 0, next ? next->requireValue : reached);
}

Range StatProgressGroupDetail::GetLoopRange(int statValue) const {
  if (stepValue == 0) return {};
  const int start = stepValue * (statValue / stepValue);
  return Between(start, static_cast<double>(start) + stepValue);
}

void StatProgressGroupDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("type", type)("stepValue", stepValue)("statId", statId)("bufferedStatId", bufferedStatId);
  a("progressId", progressId)("bufferedProgressId", bufferedProgressId)("accumulatable", accumulatable);
  a("loopProgress", loopProgress)("loopProgressType", loopProgressType);
  a("premiumReward", premiumReward)("premiumStatId", premiumStatId);
  a("linkedProgress", linkedProgress)("linkedStatId", linkedStatId)("progresses", progresses);
}

std::vector<int> StatProgressAsset::StatIds() const { return ListExt::Map(groups, &StatProgressGroupDetail::statId); }

std::shared_ptr<StatProgressGroupDetail> StatProgressAsset::FindGroup(int groupId) const {
  return FindById(groups, groupId);
}

std::shared_ptr<StatProgressGroupDetail> StatProgressAsset::FindGroupByStat(int statId) const {
  return FindBy(groups, &StatProgressGroupDetail::statId, statId);
}

std::shared_ptr<StatProgressGroupDetail> StatProgressAsset::FindGroupByProgress(int progressId) const {
  return FindBy(groups, &StatProgressGroupDetail::progressId, progressId);
}

const StatProgressGroupDetail& StatProgressAsset::TrackOf(int statId) const {
  const auto track = FindGroupByStat(statId);
  if (!track) throw std::invalid_argument("Group by stat id does not exists!");
  return *track;
}

Range StatProgressAsset::GetRange(int statId, int statValue) const { return TrackOf(statId).GetRange(statValue); }

std::shared_ptr<ProgressDetail> StatProgressAsset::Find(int statId, int statValue) const {
  return TrackOf(statId).FindByStatValue(statValue);
}

std::shared_ptr<ProgressDetail> StatProgressAsset::FindByRequire(int statId, int requireValue) const {
  return TrackOf(statId).FindByRequireValue(requireValue);
}

std::shared_ptr<StatProgressGroupDetail> StatProgressAsset::CreateGroup(const std::shared_ptr<StatDefinition>& stat) {
  if (!stat) return nullptr;
  if (const auto existing = FindGroupByStat(stat->id)) return existing;

  const auto track = std::make_shared<StatProgressGroupDetail>(*stat);
  groups.push_back(track);
  onGroupChanged.Raise();
  return track;
}

void StatProgressAsset::DeleteGroup(const StatDefinition& stat) {
  std::erase(groups, FindGroupByStat(stat.id));
  onGroupChanged.Raise();
}

void StatProgressAsset::UpdateProgressType(const StatDefinition& stat) {
  if (const auto track = FindGroupByStat(stat.id)) track->SetType(stat.progressType);
}

void StatProgressAsset::Fields(Archive& a) { a("groups", groups); }

}  // namespace kivra
