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

bool RenewsOnTime(int groupId) {
  const auto detail = QuestAsset::Require().FindGroup(groupId);
  return detail && detail->refreshConfig.type == QuestRefeshType::OnTime;
}
/// The deadline that ends a group's period, where it renews on time. Another group keeps the moment at which each
/// device made it, which no server keeps alike for every device: it marks no period.
std::string PeriodDeadline(int groupId) { return RenewsOnTime(groupId) ? DeadlinePath(groupId) : std::string(); }

/// A group's period ends at its deadline, or where it is renewed, activated or removed before that: what was claimed or
/// done in it stays so on every device until then.
Meaning InPeriod(int groupId) { return Meaning::Union(PeriodDeadline(groupId)).Counted(PeriodPath(groupId)); }
/// A group renewed, activated or removed: where another device began the same period or a later one first, that one
/// stands, and what this device does in it is merged on top.
Meaning Begun(int groupId) { return Meaning::NewPeriod(PeriodDeadline(groupId)).Counted(PeriodPath(groupId)); }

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
                          .Period = group.period,
                          .PointClaimedBy = group.pointClaimedBy};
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
  remote.AddRequest(Meaning::Change(PeriodDeadline(group.Id())).Counted(PeriodPath(group.Id())), path, "Point",
                    record->Point = group.point);
  remote.AddRequest(InPeriod(group.Id()), path, "PointClaimeds", record->PointClaimeds = group.pointClaimeds);
  if (!group.pointClaimedBy.empty()) {
    remote.AddRequest(InPeriod(group.Id()), path, "PointClaimedBy", record->PointClaimedBy = group.pointClaimedBy);
  }
  remote.AddRequest(InPeriod(group.Id()), path, "RemovedQuests", record->RemovedQuests = group.removedQuests);
}

void UserQuest::OnGroupRemoved(QuestGroup& group) {
  RemoteQuestGroup* record = FindRemoteGroup(group.Id());
  if (!record) return;
  record->Removed = true;
  record->Period = group.period;
  record->Quests.clear();
  record->PointClaimeds.clear();
  record->PointClaimedBy.clear();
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
  WriteQuestRemoved(*RemoteData(), *record, quest.DetailId());
}

void UserQuest::WriteQuestRemoved(FirestoreUserData& remote, RemoteQuestGroup& record, int questId) {
  record.Quests.erase(questId);
  // The other quests merge with the store's, and only this one leaves.
  const std::string path = QuestsPath(record.Id), gone = std::to_string(questId);
  remote.AddRequest(
      Meaning::Union(PeriodDeadline(record.Id),
                     [remote = &remote, path, gone](const Json& stored, const Json& mine, const Json& before) {
                       Json both = remote->UnionOf(path, stored, mine, before);
                       if (both.IsMap()) both.AsMap().erase(gone);
                       return both;
                     })
          .Counted(PeriodPath(record.Id)),
      path, record.Quests);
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
  const bool sameDeadline =
      !group.IsRefreshOnTime() || record.NextRefreshTime.ToLocal() == group.refreshTime.LocalTime();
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
  // Within one period, what either device claimed, completed or took out stays so: this device's may not have reached
  // the store, and what it kept unsent of it is gone where another device wrote the same record since.
  const auto unionOf = [&](std::vector<int> stored, const std::vector<int>& mine) {
    if (samePeriod) {
      for (const int member : mine) {
        if (!ArrayExt::Contains(stored, member)) stored.push_back(member);
      }
    }
    return stored;
  };
  // A quest that left this device with its claim in this period, where the store still holds it.
  std::vector<int> leftHere;
  for (const int questId : group.removedQuests) {
    if (samePeriod && !Contains(questId) && record.Quests.contains(questId)) leftHere.push_back(questId);
  }
  const bool completed = record.Completed || (samePeriod && group.completed);
  std::vector<int> pointClaimeds = unionOf(record.PointClaimeds, group.pointClaimeds);
  std::vector<int> removedQuests = unionOf(record.RemovedQuests, group.removedQuests);
  // The store's claimant of a milestone stays; this device's own stands where the store names none yet.
  OrderedMap<int, std::string> claimants = samePeriod ? group.pointClaimedBy : OrderedMap<int, std::string>{};
  KeepStoredClaimants(record.PointClaimedBy, claimants);
  const bool grew = completed != record.Completed || pointClaimeds != record.PointClaimeds ||
                    removedQuests != record.RemovedQuests || claimants.size() != record.PointClaimedBy.size();
  group.period = period;
  group.removed = record.Removed;
  group.completed = completed;
  group.point = MergeCount(remote, GroupPath(group.Id()) + ".Point", record.Point, group.point, samePeriod);
  group.SetLayerId(record.LayerId);
  group.pointClaimeds = std::move(pointClaimeds);
  group.pointClaimedBy = std::move(claimants);
  group.removedQuests = std::move(removedQuests);
  group.refreshTime.SetLocalTime(record.NextRefreshTime.ToLocal());

  if (!group.removed) {
    for (const auto& [questId, entry] : record.Quests) {
      if (!ArrayExt::Contains(leftHere, questId)) MergeQuest(remote, entry, group.Id(), samePeriod);
    }
  }
  // A follow-up of a claim in this period that the store lacks came with that claim, and has not reached it yet.
  const auto followsAClaim = [&](int questId) {
    const auto follows = [&](int claimedId) {
      const auto detail = FindDetail(claimedId);
      return detail && ArrayExt::Contains(detail->activeOnCompleteds, questId);
    };
    return samePeriod && !group.removed && !ArrayExt::Contains(group.removedQuests, questId) &&
           (ListExt::HaveAny(group.removedQuests, follows) ||
            ListExt::HaveAny(FindByGroup(group.Id()),
                             [&](const auto& q) { return q->claimed && follows(q->DetailId()); }));
  };
  RemoteQuestGroup& mine = (*remote.QuestGroups)[group.Id()];
  for (const auto& quest : Records<Quest>(FindByGroup(group.Id()))) {
    const int questId = quest->DetailId();
    if (record.Quests.contains(questId)) continue;
    if (followsAClaim(questId)) {
      remote.AddRequest(InPeriod(group.Id()), QuestsPath(group.Id()), questId, Store(*quest, mine));
    } else {
      Remove(quest);
    }
  }
  for (const int questId : leftHere) WriteQuestRemoved(remote, mine, questId);
  if (grew) OnGroupUpdated(group);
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
  // This device's claim of the period stands until the store names who made it first.
  const bool claimedHere = samePeriod && known && quest.claimed && !record.Claimed;
  quest.claimed = record.Claimed || claimedHere;
  if (!claimedHere) quest.claimedBy = record.ClaimedBy;
  // The cloud does not hear of a count that grows with a stat.
  if (quest.FollowsStat()) UpdateQuestByStat(quest, quest.StatRequire().statId);
  if (claimedHere) {
    const RemoteQuest& mine = Store(quest, (*remote.QuestGroups)[groupId]);
    remote.AddRequest(InPeriod(groupId), QuestsPath(groupId), quest.DetailId(), mine);
  }
}

void UserQuest::TakeLaterPeriods() {
  const auto remote = RemoteData();
  if (!remote || !remote->QuestGroups) return;
  for (const auto& [groupId, group] : groups) {
    const std::string path = GroupPath(groupId);
    const std::optional<RemoteQuestGroup> record = remote->StoredRecord<RemoteQuestGroup>(path);
    if (!record) continue;
    const auto deadline = record->NextRefreshTime.ToLocal(), mine = group->refreshTime.LocalTime();
    if (deadline < mine || (deadline == mine && record->Period <= group->period)) continue;
    remote->TakeStored(path);
    MergeGroup(*remote, (*remote->QuestGroups)[groupId] = *record, *group, /*taken=*/true);
    DirtyAndNotify({QuestGroup::StateScope(groupId), QuestGroup::RefreshScope(groupId)});
  }
}

// Claims on two devices at once

std::string UserQuest::MilestoneClaimantPath(int groupId, int milestone) {
  return Format("{0}.PointClaimedBy.{1}", GroupPath(groupId), milestone);
}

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
        if (group) {
          for (auto& [milestone, by] : group->pointClaimedBy) {
            if (MilestoneClaimantPath(group->Id(), milestone) == claim.path) by = claim.winner;
          }
        }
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
