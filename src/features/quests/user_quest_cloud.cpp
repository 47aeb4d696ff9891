#include "core/extensions/array_ext.h"
#include "features/quests/user_quest.h"
#include "sdk/cloud/document_values.h"

namespace kivra {

using namespace remotedata;

namespace {

constexpr std::string_view kQuestGroups = "QuestGroups";

std::string GroupPath(int groupId) { return Format("QuestGroups.{0}", groupId); }
std::string QuestsPath(int groupId) { return Format("QuestGroups.{0}.Quests", groupId); }
std::string ClaimantPath(const Quest& quest) {
  return Format("{0}.{1}.ClaimedBy", QuestsPath(quest.GroupId()), quest.DetailId());
}

std::string DeadlinePath(int groupId) { return GroupPath(groupId) + ".NextRefreshTime"; }
std::string PeriodPath(int groupId) { return GroupPath(groupId) + ".Period"; }

/// A group's period ends at its deadline, or where it is renewed, activated or removed before that: what was claimed or
/// done in it stays so on every device until then.
Meaning InPeriod(int groupId) { return Meaning::Union(DeadlinePath(groupId)).Counted(PeriodPath(groupId)); }
/// A group renewed, activated or removed: where another device began the same period or a later one first, that one
/// stands, and what this device does in it is merged on top.
Meaning Begun(int groupId) { return Meaning::NewPeriod(DeadlinePath(groupId)).Counted(PeriodPath(groupId)); }

const RemoteQuest& Store(const Quest& quest, RemoteQuestGroup& record) {
  const int id = quest.DetailId();
  return record.Quests[id] = {
             .Id = id, .Claimed = quest.claimed, .Progress = quest.progress.value, .ClaimedBy = quest.claimedBy};
}

}  // namespace

// From the device to the cloud

void UserQuest::ConnectCloudHandlers() {
  onGroupActived.Connect(this, &UserQuest::CreateRemoteQuestGroup);
  onGroupRefreshed.Connect(this, &UserQuest::OnGroupRefreshed);
  onGroupUpdated.Connect(this, &UserQuest::OnGroupUpdated);
  onGroupRemoved.Connect(this, &UserQuest::OnGroupRemoved);
  onGroupActiveNewQuests.Connect(this, &UserQuest::OnGroupActiveNewQuest);
  onQuestRemoved.Connect(this, &UserQuest::OnQuestRemoved);
  onQuestUpdated.Connect(this, &UserQuest::OnQuestUpdated);
}

RemoteQuestGroup* UserQuest::FindRemoteGroup(int groupId) const {
  const auto remote = RemoteData();
  return remote && remote->QuestGroups ? remote->QuestGroups->Find(groupId) : nullptr;
}

RemoteQuestGroup UserQuest::RecordOf(const QuestGroup& group) {
  RemoteQuestGroup record{.Id = group.Id(),
                          .Completed = group.completed,
                          .Point = group.point,
                          .LayerId = group.LayerId(),
                          .NextRefreshTime = Timestamp::FromLocal(group.refreshTime.LocalTime()),
                          .PointClaimeds = group.pointClaimeds,
                          .RemovedQuests = group.removedQuests,
                          .Removed = group.removed,
                          .Period = group.period};
  for (const auto& quest : FindByGroup(group.Id())) Store(*quest, record);
  return record;
}

void UserQuest::OnRemoteDataCreated(FirestoreUserData& remote) {
  remote.TrackSums(kQuestGroups, seen);
  remote.onStoreKnown.Connect(this, &UserQuest::SettleClaims);
  remote.onStoreKnown.Connect(this, &UserQuest::TakeLaterPeriods);
  RemoteMap<RemoteQuestGroup>& records = remote.QuestGroups.emplace();
  for (const auto& [groupId, group] : groups) records[groupId] = RecordOf(*group);
  remote.AddRequest(Meaning::Value(), kQuestGroups, records);
}

void UserQuest::CreateRemoteQuestGroup(QuestGroup& group) { WriteRemoteGroup(group, Begun(group.Id())); }

void UserQuest::WriteRemoteGroup(const QuestGroup& group, Meaning meaning) {
  const auto remote = RemoteData();
  if (!remote || !remote->QuestGroups) return;
  remote->AddRequest(std::move(meaning), GroupPath(group.Id()), (*remote->QuestGroups)[group.Id()] = RecordOf(group));
}

// A group that renews on time goes up once its new deadline is known, which names the period that it begins.
void UserQuest::OnGroupRefreshed(QuestGroup& group) {
  if (!group.IsRefreshOnTime()) CreateRemoteQuestGroup(group);
}

// Another device's new period for the same deadline stands, and what this device counts in it is added on top.
void UserQuest::OnDeadlineMoved(const QuestGroup& group) {
  WriteRemoteGroup(group, Meaning::NewPeriod(DeadlinePath(group.Id())));
}

void UserQuest::OnGroupUpdated(QuestGroup& group) {
  RemoteQuestGroup* record = FindRemoteGroup(group.Id());
  if (!record) return;
  FirestoreUserData& remote = *RemoteData();
  const std::string path = GroupPath(group.Id());
  remote.AddRequest(InPeriod(group.Id()), path, "Completed", record->Completed = group.completed);
  remote.AddRequest(Meaning::Change(DeadlinePath(group.Id())).Counted(PeriodPath(group.Id())), path, "Point",
                    record->Point = group.point);
  remote.AddRequest(InPeriod(group.Id()), path, "PointClaimeds", record->PointClaimeds = group.pointClaimeds);
  remote.AddRequest(InPeriod(group.Id()), path, "RemovedQuests", record->RemovedQuests = group.removedQuests);
}

void UserQuest::OnGroupRemoved(QuestGroup& group) {
  RemoteQuestGroup* record = FindRemoteGroup(group.Id());
  if (!record) return;
  record->Removed = true;
  record->Period = group.period;
  record->Quests.clear();
  record->PointClaimeds.clear();
  record->RemovedQuests.clear();
  RemoteData()->AddRequest(Begun(group.Id()), GroupPath(group.Id()), *record);
}

void UserQuest::OnGroupActiveNewQuest(QuestGroup& group, const Records<Quest>& quests) {
  RemoteQuestGroup* record = FindRemoteGroup(group.Id());
  if (!record) return;
  for (const auto& quest : quests) {
    RemoteData()->AddRequest(InPeriod(group.Id()), QuestsPath(group.Id()), quest->DetailId(), Store(*quest, *record));
  }
}

void UserQuest::OnQuestRemoved(Quest& quest) {
  RemoteQuestGroup* record = FindRemoteGroup(quest.GroupId());
  // The claim may have regenerated the group and drawn the same definition again.
  if (!record || Contains(quest.DetailId())) return;
  record->Quests.erase(quest.DetailId());
  // The other quests merge with the store's, and only this one leaves.
  const auto remote = RemoteData();
  const std::string path = QuestsPath(record->Id), gone = std::to_string(quest.DetailId());
  remote->AddRequest(
      Meaning::Union(DeadlinePath(record->Id),
                     [remote = remote.Get(), path, gone](const Json& stored, const Json& mine, const Json& before) {
                       Json both = remote->UnionOf(path, stored, mine, before);
                       if (both.IsMap()) both.AsMap().erase(gone);
                       return both;
                     })
          .Counted(PeriodPath(record->Id)),
      path, record->Quests);
}

void UserQuest::OnQuestUpdated(const Records<Quest>& quests) {
  for (const auto& [groupId, members] : ListExt::ToListMap(quests, &Quest::GroupId)) {
    RemoteQuestGroup* record = FindRemoteGroup(groupId);
    if (record && FindGroup(groupId)) UpdateRemoteQuests(*record, members);
  }
}

void UserQuest::UpdateRemoteQuests(RemoteQuestGroup& record, const Records<Quest>& quests) {
  const std::size_t known = record.Quests.size();
  for (const auto& quest : quests) Store(*quest, record);
  if (record.Quests.size() > known) return RemoteData()->AddRequest(InPeriod(record.Id), GroupPath(record.Id), record);

  for (const auto& quest : quests) {
    // One that left with its claim is about to lose its entry.
    const int id = quest->DetailId();
    if (Holds(*quest)) RemoteData()->AddRequest(InPeriod(record.Id), QuestsPath(record.Id), id, record.Quests[id]);
  }
}

// From the cloud to the device

void UserQuest::OnRemoteDataSync(FirestoreUserData& remote) {
  if (!remote.QuestGroups || remote.QuestGroups->empty()) return OnRemoteDataCreated(remote);
  remote.TrackSums(kQuestGroups, seen);
  remote.onStoreKnown.Connect(this, &UserQuest::SettleClaims);
  remote.onStoreKnown.Connect(this, &UserQuest::TakeLaterPeriods);

  std::vector<int> merged;
  std::vector<int> undefined;
  for (const auto& [groupId, record] : *remote.QuestGroups) {
    const auto detail = FindGroupDetail(groupId);
    if (detail) MergeGroup(remote, record, *GetOrCreateGroup(*detail));
    (detail ? merged : undefined).push_back(groupId);
  }
  ActiveNewGroups(MissingFollowUps(merged));

  for (const auto& group : FindAllGroups()) {
    if (!FindRemoteGroup(group->Id())) CreateRemoteQuestGroup(*group);
  }
  for (const int groupId : undefined) remote.QuestGroups->erase(groupId);
  if (!undefined.empty()) remote.AddRequest(Meaning::Value(), kQuestGroups, *remote.QuestGroups);
  SettleClaims();
}

template <class Number>
Number UserQuest::MergeCount(FirestoreUserData& remote, const std::string& path, Number stored, Number value,
                             bool samePeriod) {
  if (samePeriod) return remote.MergeSum(seen, path, remote.Held(path, stored), value);
  remote.SeeSum(seen, path, static_cast<double>(stored));
  return stored;
}

void UserQuest::MergeGroup(FirestoreUserData& remote, const RemoteQuestGroup& record, QuestGroup& group, bool taken) {
  const bool sameDeadline = record.NextRefreshTime.ToLocal() == group.refreshTime.LocalTime();
  int period = record.Period;
  // An older build writes the group whole without its period: within one deadline, it played in the latest one that
  // this device saw, which goes back up.
  if (!taken && sameDeadline && !remote.Holds(PeriodPath(group.Id())) && group.period > period) {
    period = group.period;
    if (RemoteQuestGroup* stored = FindRemoteGroup(group.Id())) stored->Period = period;
    remote.AddRequest(InPeriod(group.Id()), PeriodPath(group.Id()), period);
  }
  // What another device counted in an earlier period is no part of this one's, nor this device's of the cloud's.
  const bool samePeriod = !taken && sameDeadline && period == group.period && !record.Removed;
  group.period = period;
  group.removed = record.Removed;
  group.completed = record.Completed;
  group.point = MergeCount(remote, GroupPath(group.Id()) + ".Point", record.Point, group.point, samePeriod);
  group.SetLayerId(record.LayerId);
  group.pointClaimeds = record.PointClaimeds;
  group.removedQuests = record.RemovedQuests;
  group.refreshTime.SetLocalTime(record.NextRefreshTime.ToLocal());

  if (!group.removed) {
    for (const auto& [questId, entry] : record.Quests) MergeQuest(remote, entry, group.Id(), samePeriod);
  }
  for (const auto& quest : Records<Quest>(FindByGroup(group.Id()))) {
    if (!record.Quests.contains(quest->DetailId())) Remove(quest);
  }
}

void UserQuest::MergeQuest(FirestoreUserData& remote, const RemoteQuest& record, int groupId, bool samePeriod) {
  const auto detail = FindDetail(record.Id);
  if (!detail || detail->groupId != groupId) return;
  const bool known = Contains(record.Id);
  if (!known) Add(CreateNew(*detail));

  Quest& quest = *Find(record.Id);
  const std::string path = Format("{0}.{1}.Progress", QuestsPath(groupId), record.Id);
  const std::int64_t progress = MergeCount(remote, path, record.Progress, quest.progress.value, samePeriod && known);
  quest.progress = {progress, progress};
  quest.claimed = record.Claimed;
  quest.claimedBy = record.ClaimedBy;
  // The cloud does not hear of a count that grows with a stat.
  if (quest.FollowsStat()) UpdateQuestByStat(quest, quest.StatRequire().statId);
}

void UserQuest::TakeLaterPeriods() {
  const auto remote = RemoteData();
  if (!remote || !remote->QuestGroups) return;
  for (const auto& [groupId, group] : groups) {
    const std::string path = GroupPath(groupId);
    const Json& stored = sdk::FieldAt(remote->Stored(), path);
    if (!stored.IsMap()) continue;
    RemoteQuestGroup record;
    try {
      Archive::Read(stored, record);
    } catch (const DataError&) {
      continue;
    }
    const auto deadline = record.NextRefreshTime.ToLocal(), mine = group->refreshTime.LocalTime();
    if (deadline < mine || (deadline == mine && record.Period <= group->period)) continue;
    remote->TakeStored(path);
    MergeGroup(*remote, (*remote->QuestGroups)[groupId] = record, *group, /*taken=*/true);
    DirtyAndNotify({QuestGroup::StateScope(groupId), QuestGroup::RefreshScope(groupId)});
  }
}

// Claims on two devices at once

void UserQuest::NoteClaim(Quest& quest) { quest.claimedBy = paidClaims.Make(ClaimantPath(quest)); }

void UserQuest::NotePaid(const Quest& quest, Payment paid) { paidClaims.Pay(ClaimantPath(quest), paid); }

void UserQuest::SettleClaims() {
  paidClaims.SettleAndTakeBack(
      RemoteData().Get(),
      [&](const PaidClaims::Beaten& claim) {
        const auto quest = ListExt::Find(datas.Values(), [&](const auto& q) { return ClaimantPath(*q) == claim.path; });
        if (quest) {
          quest->claimedBy = claim.winner;
          if (RemoteQuestGroup* record = FindRemoteGroup(quest->GroupId())) Store(*quest, *record);
        }
        const auto group = ListExt::Find(
            FindAllGroups(), [&](const auto& g) { return claim.path.starts_with(GroupPath(g->Id()) + "."); });
        if (group && claim.paid.points != 0) {
          group->AddPoint(-claim.paid.points);
          onGroupUpdated.Raise(*group);
        }
      },
      [&] {
        dirty = true;
        Save();
      });
}

std::vector<int> UserQuest::MissingFollowUps(const std::vector<int>& groupIds) const {
  std::vector<int> missing;
  for (const int groupId : groupIds) {
    const auto group = FindGroup(groupId);
    if (!group->completed) continue;
    for (const int next : group->Detail()->activeOnCompleteds) {
      if (!FindGroup(next) && !FindRemoteGroup(next) && !ArrayExt::Contains(missing, next)) missing.push_back(next);
    }
  }
  return missing;
}

}  // namespace kivra
