// Which groups exist and which quests they hold. Progress and claims are in user_quest_claims.cpp.

#include "features/quests/user_quest.h"

#include "core/extensions/array_ext.h"
#include "definitions/layers/layer_asset.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

bool RefreshesOnTime(const QuestGroupDetail& detail) { return detail.refreshConfig.type == QuestRefeshType::OnTime; }

// Candidates in slots 1, 1 and 2 give two quests: a random one of the first pair and the only one
// in slot 2.
Records<QuestDetail> DrawOnePerSlot(const Records<QuestDetail>& candidates) {
  const auto slots = ListExt::ToListMap(candidates, &QuestDetail::slot);
  return ListExt::Map(slots, [](const auto& slot) { return ListExt::Random(slot.second); });
}

/// Those that always show are all taken, even beyond the limit.
Records<QuestDetail> DrawUpTo(int limit, Records<QuestDetail> candidates) {
  // Taking these out of the candidates keeps them from being drawn again below. With a limit of 3
  // and one such quest, two more are drawn at random; with four, the loop does not run and all
  // four stay.
  Records<QuestDetail> drawn = ListExt::RemoveAll(candidates, [](const auto& detail) { return detail->showAlways; });
  while (ListExt::Count(drawn) < limit && !candidates.empty()) drawn.push_back(ListExt::PopRandom(candidates));
  return drawn;
}

}  // namespace

// Loading

void UserQuest::Fields(Archive& a) {
  BaseUserDataGroup::Fields(a);
  a("cloudSeen", seen);
  remotedata::ReadLeniently(a, "paidClaims", paidClaims);
}

void UserQuest::OnLoad() {
  BaseUserDataGroup::OnLoad();
  // Stat handlers are not among the saved fields, so quests that come from the save need theirs
  // registered here, as CreateNew does for new ones.
  for (const auto& quest : datas.Values()) {
    if (quest->FollowsStat()) RegisterStatHandler(quest, quest->StatRequire().statId);
  }
  ConnectCloudHandlers();
  ClaimCounts::onTakenBack->Connect(this, &UserQuest::TakeBackCounts);
}

// Groups that refresh on time are left to UpdateLogin, which also starts their deadline.
bool UserQuest::AutoCreateNewGroup(const QuestGroupDetail& groupDetail) {
  return groupDetail.activeOnLoad && !RefreshesOnTime(groupDetail);
}

bool UserQuest::CanCreateData(const QuestDetail& detail, QuestGroup& group) {
  return detail.activeOnLoad && !ArrayExt::Contains(group.removedQuests, detail.id);
}

std::shared_ptr<Quest> UserQuest::CreateNew(const QuestDetail& detail) {
  auto quest = std::make_shared<Quest>(detail);
  if (quest->FollowsStat()) RegisterStatHandler(quest, detail.statRequire.statId);
  return quest;
}

std::shared_ptr<QuestGroup> UserQuest::CreateNewGroup(const QuestGroupDetail& groupDetail) {
  return std::make_shared<QuestGroup>(groupDetail);
}

std::shared_ptr<QuestDetail> UserQuest::FindDetail(int detailId) { return QuestAsset::Require().Find(detailId); }

Records<QuestDetail> UserQuest::FindDetailsByGroup(int groupId) { return QuestAsset::Require().FindByGroup(groupId); }

std::shared_ptr<QuestGroupDetail> UserQuest::FindGroupDetail(int groupId) {
  return QuestAsset::Require().FindGroup(groupId);
}

std::shared_ptr<QuestGroupDetail> UserQuest::FindGroupDetail(const QuestDetail& detail) {
  return FindGroupDetail(detail.groupId);
}

Records<QuestGroupDetail> UserQuest::GroupDetails() { return QuestAsset::Require().Groups(); }

// Filling and emptying groups

void UserQuest::Remove(std::shared_ptr<Quest> quest) {
  UnregisterStatHandler(*quest, quest->StatRequire().statId);
  // A quest that the document no longer holds only loses its stat handler.
  if (Holds(*quest)) BaseDataGroup::Remove(std::move(quest));
}

void UserQuest::RemoveByGroup(int groupId) {
  // Loops over a copy, because Remove changes the document's records during the loop.
  for (const auto& quest : Records<Quest>(FindByGroup(groupId))) Remove(quest);
}

// The slot type wins over the limit, and a refreshing group with a maxQuest of 0 falls through to
// the last case. Only that case applies CanCreateData; the two random draws choose from all the
// group's definitions.
Records<QuestDetail> UserQuest::DrawQuests(QuestGroup& group) {
  const QuestRefreshConfig& refresh = group.Detail()->refreshConfig;
  const Records<QuestDetail> candidates = FindDetailsByGroup(group.Id());
  if (refresh.Enabled() && group.Detail()->type == QuestGroupType::Slot) return DrawOnePerSlot(candidates);
  if (refresh.Enabled() && refresh.maxQuest > 0) return DrawUpTo(refresh.maxQuest, candidates);
  return ListExt::FindAll(candidates, [&](const auto& detail) { return CanCreateData(*detail, group); });
}

void UserQuest::CreateQuestsInGroup(QuestGroup& group) {
  for (const auto& detail : DrawQuests(group)) Add(CreateNew(*detail));
}

// The order matters: Reset clears the layer, so the active one is set after it, and the old quests
// go before new ones come, or RemoveByGroup would take those too. Saving, notifying and the period
// are left to the callers.
void UserQuest::UpdateNewGroup(QuestGroup& group) {
  group.Reset();
  if (const auto layer = QuestAsset::Require().GetActiveLayer()) group.SetLayerId(layer->id);
  RemoveByGroup(group.Id());
  CreateQuestsInGroup(group);
}

std::shared_ptr<QuestGroup> UserQuest::ActivateGroup(const QuestGroupDetail& groupDetail) {
  auto group = GetOrCreateGroup(groupDetail);
  UpdateNewGroup(*group);
  // Sets the new round apart from what was claimed or counted in an earlier one.
  ++group->period;
  dirty = true;
  onGroupActived.Raise(*group);
  return group;
}

// The ids are taken by value, so the coroutine has its own copy while it is suspended. An id
// listed twice is activated once and then logged as already active.
Task<> UserQuest::ActiveNewGroups(std::vector<int> activeOnCompleteds) {
  Records<QuestGroup> activated;
  for (const int groupId : activeOnCompleteds) {
    const auto detail = FindGroupDetail(groupId);
    if (!detail) {
      Log::Error("Can not active quest group id {0} because group id not exists!", groupId);
    } else if (FindGroup(groupId)) {
      Log::Error("Can not active quest group id {0} because group already active!", groupId);
    } else {
      const auto group = activated.emplace_back(ActivateGroup(*detail));
      if (group->IsRefreshOnTime()) co_await RefreshGroupByTime(group);
    }
  }
  // Waits until the loop is done, so that quests replaced by a refresh on the way are not the ones
  // counted.
  CountLoginIn(activated);
}

// Logins and deadlines

void UserQuest::UpdateLogin() {
  Records<QuestGroup> activated;
  for (const auto& detail : GroupDetails()) {
    if (!RefreshesOnTime(*detail)) continue;
    if (const auto group = FindGroup(detail->id)) {
      // A group that already exists is only asked for its deadline here; renewing its quests is up
      // to UpdateNewDayLogin.
      group->refreshTime.GetTime(UserData::UserId());
    } else if (detail->activeOnLoad) {
      UpdateRefreshTimeAndNotify(activated.emplace_back(ActivateGroup(*detail)));
    }
  }
  CountLoginIn(activated);
}

// Counts the login day for the quests of the given groups alone. Passing the list to Count keeps
// quests in other groups from getting the same day again.
void UserQuest::CountLoginIn(const Records<QuestGroup>& newGroups) {
  Records<Quest> loginQuests;
  for (const auto& group : newGroups) {
    for (const auto& quest : FindByGroup(group->Id())) {
      if (quest->ActionRequire().action.id == ActionDefinition::kLoginDay) loginQuests.push_back(quest);
    }
  }
  if (!loginQuests.empty()) Count(ActionDefinition::LoginDayAction(), 1, loginQuests);
}

Task<> UserQuest::UpdateNewDayLogin(Callback<> onCompleted) {
  for (const auto& detail : GroupDetails()) {
    if (!RefreshesOnTime(*detail)) continue;
    // A group that is not active on load is refreshed only if the player has it already, so
    // GetOrCreateGroup never brings in one that still waits for its activation.
    if (detail->activeOnLoad || FindGroup(detail->id)) co_await RefreshGroupByTime(GetOrCreateGroup(*detail));
  }
  onCompleted();
}

// Holds the group by value, which keeps it alive across the wait.
Task<> UserQuest::RefreshGroupByTime(std::shared_ptr<QuestGroup> group) {
  if (group->removed) co_return;
  const DateTime deadline = co_await group->refreshTime.GetTime(UserData::UserId());
  // A deadline equal to the present moment counts as passed. Before it, the quests stay and
  // observers are merely notified.
  if (deadline > Calendar::Now()) co_return group->Notify();
  UpdateNewGroup(*group);
  UpdateRefreshTimeAndNotify(group);
}

Task<> UserQuest::UpdateRefreshTimeAndNotify(std::shared_ptr<QuestGroup> group) {
  // Announces the new quests before the wait for the new deadline; the notice at the end follows
  // once that deadline is known.
  DirtyAndNotifyRefreshGroup(*group);
  co_await group->refreshTime.UpdateTime(UserData::UserId(), group->Detail()->refreshConfig.period);
  // A new deadline begins a period of its own, whose renewals are counted from 0.
  group->period = 0;
  OnDeadlineMoved(*group);
  // The list first: a panel sorts its rows on the second scope.
  DirtyAndNotify({QuestGroup::RefreshScope(group->Id()), QuestGroup::StateScope(group->Id())});
}

void UserQuest::DirtyAndNotifyRefreshGroup(QuestGroup& group) {
  DirtyAndNotify({QuestGroup::StateScope(group.Id()), QuestGroup::RefreshScope(group.Id())});
  onGroupRefreshed.Raise(group);
}

void UserQuest::ForceRefreshAndActive(int groupId) {
  const auto group = FindGroup(groupId);
  if (!group) throw std::invalid_argument(Format("The player has no quest group {0} to refresh", groupId));
  // Drops the old deadline, so the renewal does not depend on whether it had passed.
  group->refreshTime = SynchronizableTime(groupId);
  UpdateNewGroup(*group);
  UpdateRefreshTimeAndNotify(group);
  // UpdateNewGroup has replaced the quests, so today's login has to be counted for the new ones.
  CountLoginIn({group});
}

}  // namespace kivra
