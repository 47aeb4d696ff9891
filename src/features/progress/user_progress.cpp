#include "features/progress/user_progress.h"

#include "playerdata/consumed_rewards.h"
#include "playerdata/remotedata/own_records.h"
#include "sdk/cloud/document_values.h"

namespace kivra {

using namespace remotedata;

namespace {

constexpr std::string_view kProgresses = "Progresses";

std::string GroupPath(int groupId) { return Format("Progresses.{0}", groupId); }
std::string ClaimantPath(const StatProgressGroup& group, const std::string& claim, bool premium) {
  return Format("{0}.{1}ClaimedBy.{2}", GroupPath(group.Id()), premium ? "Premium" : "", claim);
}

/// While the game runs, a track merges with the store's at every write by the rule of a start: a side opened, a
/// milestone reached or claimed on either device stays so within one period, and a record of a later period, which a
/// reset began, stands as it is.
Meaning Reached() {
  return Meaning::Union({}, [](const Json& stored, const Json& mine, const Json&) {
    RemoteProgressGroup cloud, own;
    try {
      Archive::Read(stored, cloud);
      Archive::Read(mine, own);
    } catch (const DataError&) {
      return mine;
    }
    if (!stored.IsMap()) return mine;
    // An older build writes the record whole without its period: it played in the latest one that this device saw.
    if (!stored.Find("Period")) cloud.Period = std::max(cloud.Period, own.Period);
    return Archive::Write(StatProgressGroup::Merged(cloud, own));
  });
}

}  // namespace

std::shared_ptr<StatProgressGroup> UserProgress::FindGroup(int groupId) const { return groups.ValueOr(groupId); }

void UserProgress::DirtyAndNotify(int groupId) { BaseUserData::DirtyAndNotify({std::to_string(groupId)}); }

// Unlocks

void UserProgress::UnlockProgress(int groupId, const std::shared_ptr<ProgressDetail>& step) {
  const auto group = FindGroup(groupId);
  if (!group || !step || !group->UpdateRewardCanClaim(*step)) return;
  DirtyAndNotify(groupId);
  onUnlocked.Raise(*group);
}

void UserProgress::UnlockProgresses(int groupId, const Records<ProgressDetail>& steps, bool premium) {
  const auto group = FindGroup(groupId);
  if (!group || (premium && !group->PaidPremium())) return;
  bool changed = false;
  for (const auto& step : Records<ProgressDetail>(steps)) {
    if (step) changed = group->UpdateRewardCanClaim(*step, premium) || changed;
  }
  if (!changed) return;
  DirtyAndNotify(groupId);
  onUnlocked.Raise(*group);
}

bool UserProgress::UnlockPremium(int groupId) {
  const auto group = FindGroup(groupId);
  if (!group || !group->UnlockPremium()) return false;
  DirtyAndNotify(groupId);
  onPremiumUnlocked.Raise(*group);
  return true;
}

// Claims

bool UserProgress::Claim(StatProgressGroup& group, const ProgressDetail& step, bool premium,
                         std::optional<ConsumedRewards>* granted) {
  bool claimed = false;
  // A claim that is not saved with its reward would be claimable again after a crash.
  LocalData::SaveTogether([&] {
    const ClaimCounts counting;
    std::optional<ConsumedRewards> paid = group.ClaimAndReturnConsumedRewards(step, premium);
    claimed = paid.has_value();
    if (!claimed) return;
    dirty = true;
    const std::string claim = group.LatestClaim(step, premium), path = ClaimantPath(group, claim, premium);
    if (std::string by = paidClaims.Make(path); !by.empty()) group.ClaimedBy(premium)[claim] = std::move(by);
    paidClaims.Pay(path, counting.With(Payment::Of(&*paid)));
    if (granted) *granted = std::move(paid);
  });
  return claimed;
}

void UserProgress::ClaimReward(int groupId, const std::shared_ptr<ProgressDetail>& step, bool premium) {
  const auto group = FindGroup(groupId);
  if (!group || !step || !Claim(*group, *step, premium, nullptr)) return;
  DirtyAndNotify(groupId);
  onClaimed.Raise(*group, premium);
}

std::optional<ConsumedRewards> UserProgress::ClaimAndReturnConsumedRewards(int groupId,
                                                                           const std::shared_ptr<ProgressDetail>& step,
                                                                           bool premium) {
  const auto group = FindGroup(groupId);
  std::optional<ConsumedRewards> granted;
  if (!group || !step || !Claim(*group, *step, premium, &granted)) return std::nullopt;
  DirtyAndNotify(groupId);
  onClaimed.Raise(*group, premium);
  return granted;
}

std::shared_ptr<StatProgressGroup> UserProgress::ResetGroup(int groupId) {
  const auto group = FindGroup(groupId);
  if (!group) return nullptr;
  group->Reset();
  DirtyAndNotify(groupId);
  onReset.Raise(*group);
  return group;
}

// Loading

void UserProgress::Fields(Archive& a) {
  a("groups", groups);
  ReadLeniently(a, "paidClaims", paidClaims);
}

void UserProgress::OnLoad() {
  BaseUserData::OnLoad();
  const StatProgressAsset& asset = *StatProgressAsset::Ins();
  std::vector<int> undefined;
  for (const auto& [groupId, group] : groups) {
    if (!group || !asset.FindGroup(groupId)) undefined.push_back(groupId);
  }
  for (const int groupId : undefined) groups.erase(groupId);
  for (const auto& detail : asset.groups) {
    if (!groups.contains(detail->id)) groups[detail->id] = std::make_shared<StatProgressGroup>(detail->id);
  }
  ConnectCloudHandlers();
}

// From the device to the cloud

void UserProgress::ConnectCloudHandlers() {
  const auto write = [this](const StatProgressGroup& group) { WriteGroup(group, Reached()); };
  onPremiumUnlocked.Connect(this, write);
  onClaimed.Connect(this, [write](StatProgressGroup& group, bool) { write(group); });
  onUnlocked.Connect(this, write);
  onReset.Connect(this, &UserProgress::OnReset);
}

RemoteProgressGroup* UserProgress::FindRemoteGroup(int groupId) const {
  const auto remote = RemoteData();
  return remote && remote->Progresses ? remote->Progresses->Find(groupId) : nullptr;
}

void UserProgress::WriteGroup(const StatProgressGroup& group, Meaning meaning) {
  RemoteProgressGroup* record = FindRemoteGroup(group.Id());
  if (!record) return;
  RemoteData()->AddRequest(std::move(meaning), GroupPath(group.Id()), *record = group.ToRemote());
}

/// The premium side closes too. The record of the new period stands over the store's of an earlier one, whoever
/// writes after it; where another device's reset has landed first, the two merge within the period they began.
void UserProgress::OnReset(StatProgressGroup& group) { WriteGroup(group, Reached()); }

// From the cloud to the device

void UserProgress::SettleClaims() {
  paidClaims.SettleAndTakeBack(
      RemoteData().Get(),
      [&](const PaidClaims::Beaten& claim) {
        for (const auto& [groupId, group] : groups) {
          for (const bool premium : {false, true}) {
            for (auto& [key, by] : group->ClaimedBy(premium)) {
              if (ClaimantPath(*group, key, premium) == claim.path) by = claim.winner;
            }
          }
        }
      },
      [&] {
        dirty = true;
        Save();
      });
}

void UserProgress::TakeLaterPeriods() {
  const auto remote = RemoteData();
  if (!remote || !remote->Progresses) return;
  for (const auto& [groupId, group] : groups) {
    const std::string path = GroupPath(groupId);
    const Json& period = sdk::FieldAt(remote->Stored(), path + ".Period");
    if (!period.IsNumber() || period.AsDouble() <= group->Period()) continue;
    const std::optional<RemoteProgressGroup> record = remote->StoredRecord<RemoteProgressGroup>(path);
    if (!record || record->Period <= group->Period()) continue;
    remote->TakeStored(path);
    group->Merge((*remote->Progresses)[groupId] = *record);
    DirtyAndNotify(groupId);
  }
}

void UserProgress::OnRemoteDataCreated(FirestoreUserData& remote) {
  remote.onStoreKnown.Connect(this, &UserProgress::TakeLaterPeriods);
  remote.onStoreKnown.Connect(this, &UserProgress::SettleClaims);
  RemoteMap<RemoteProgressGroup>& records = remote.Progresses.emplace();
  for (const auto& [groupId, group] : groups) records[groupId] = group->ToRemote();
  remote.AddRequest(Meaning::Value(), kProgresses, records);
}

void UserProgress::OnRemoteDataSync(FirestoreUserData& remote) {
  if (!remote.Progresses) return OnRemoteDataCreated(remote);
  remote.onStoreKnown.Connect(this, &UserProgress::TakeLaterPeriods);
  remote.onStoreKnown.Connect(this, &UserProgress::SettleClaims);
  for (const auto& [groupId, group] : groups) remote.MergeWith(GroupPath(groupId), Reached().merge);

  std::vector<int> undefined;
  for (auto& [groupId, record] : *remote.Progresses) {
    if (const auto group = FindGroup(record.Id)) {
      // An older build writes the record whole without its period: it played in the latest one that this device saw,
      // which goes back up.
      const bool periodLeftOut = !remote.Holds(GroupPath(groupId) + ".Period") && group->Period() > record.Period;
      if (periodLeftOut) record.Period = group->Period();
      // What this device reached or claimed while the other wrote stays, and goes up.
      if (group->Merge(record) || periodLeftOut) {
        remote.AddRequest(Reached(), GroupPath(groupId), record = group->ToRemote());
      }
    } else {
      undefined.push_back(groupId);
    }
  }
  // A record made empty would take the track's milestones away at the next merge.
  for (const auto& [groupId, group] : groups) {
    if (!remote.Progresses->contains(groupId)) {
      remote.AddRequest(Reached(), GroupPath(groupId), (*remote.Progresses)[groupId] = group->ToRemote());
    }
  }
  for (const int groupId : undefined) remote.Progresses->erase(groupId);
  if (!undefined.empty()) remote.AddRequest(Meaning::Value(), kProgresses, *remote.Progresses);
  dirty = true;
  SettleClaims();
}

}  // namespace kivra
