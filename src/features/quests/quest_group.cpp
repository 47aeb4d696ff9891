/*
 * Keeps the running state of one quest group: points, claimed milestones and the content layer its
 * rewards come from. A change to the milestones is saved and announced through the quests document
 * under the group's state scope, while points go out through the group's own callback. Rewards are
 * looked up in the layer first and fall back to the quest's definition.
 */
#include "features/quests/quest_group.h"

#include "core/extensions/array_ext.h"
#include "definitions/layers/layer_overrides.h"
#include "features/quests/user_quest.h"
#include "playerdata/remotedata/own_records.h"

namespace kivra {

void QuestGroup::Notify() const { UserQuest::Ins()->Notify({StateScope(id)}); }

bool QuestGroup::CanClaim(int milestone) const { return !ArrayExt::Contains(pointClaimeds, milestone); }

void QuestGroup::DoClaim(int milestone) {
  if (!CanClaim(milestone)) return;
  pointClaimeds.push_back(milestone);
  UserQuest::Ins()->DirtyAndNotify({StateScope(id)});
  UserQuest::Ins()->onGroupUpdated.Raise(*this);
}

// The total never drops below 0: with 5 points, adding -8 leaves 0 and the callback gets 5 and 0.
// This neither marks the document dirty nor notifies its scopes.
void QuestGroup::AddPoint(int value) {
  const int lastPoint = std::exchange(point, std::max(0, point + value));
  onPointUpdated(lastPoint, point);
}

void QuestGroup::SetLayerId(int newLayerId) {
  layerId = newLayerId;
  // The cached layer belongs to the previous id, so GetReward must look it up again.
  groupLayer = nullptr;
}

std::shared_ptr<RewardDetail> QuestGroup::GetReward(const Quest& quest) {
  if (!groupLayer && layerId != kNoId) groupLayer = QuestAsset::Require().GetQuestGroupLayer(layerId, id);
  const auto layered = groupLayer ? FindBy(groupLayer->quests, &QuestLayer::questId, quest.DetailId()) : nullptr;
  return layered ? layered->reward : quest.Detail()->reward;
}

void QuestGroup::Reset() {
  SetLayerId(kNoId);
  completed = false;
  point = 0;
  pointClaimeds.clear();
  pointClaimedBy.clear();
}

void QuestGroup::Fields(Archive& a) {
  GroupObject::Fields(a);
  a("layerId", layerId)("refreshTime", refreshTime)("point", point)("completed", completed)("removed", removed);
  a("pointClaimeds", pointClaimeds)("removedQuests", removedQuests);
  remotedata::ReadLeniently(a, "period", period);
  remotedata::ReadLeniently(a, "pointClaimedBy", pointClaimedBy);
}

std::shared_ptr<QuestGroupDetail> QuestGroup::GetDetail() const { return QuestAsset::Require().FindGroup(id); }

}  // namespace kivra
