/*
 * Runs a daily ladder of rewards for time spent in the game and mirrors it in a cloud record. A
 * login after the deadline draws a new ladder. From then on readings of the steady clock flow
 * through AddOnlineTime into onlineDuration, which decides whether the current slot can be claimed
 * and goes back to zero with each claim. Rebuilds, claims and gathered time go out as requests
 * built on the cloud record. A record that comes in is merged slot by slot, and claims that
 * another device made first are then settled.
 */
#include "features/onlinereward/user_online_reward.h"

#include "core/extensions/list_ext.h"
#include "definitions/layers/layer_asset.h"
#include "engine/app/application.h"
#include "playerdata/consumed_rewards.h"
#include "playerdata/reward_consumer.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

constexpr std::string_view kOnlineReward = "OnlineReward";
/// The end of the day whose ladder the record holds.
constexpr std::string_view kDeadline = "OnlineReward.NextRefreshTime";

const OnlineRewardAsset& Asset() { return OnlineRewardAsset::Require(); }

}  // namespace

// onlineTime is left out because it is a reading of the running clock that means nothing after a
// restart, and rewards because it is derived from onlineRewards.
void UserOnlineReward::Fields(Archive& a) {
  a("firstTimeReceive", firstTimeReceive)("onlineDuration", onlineDuration)("layerId", layerId);
  a("refreshTime", refreshTime)("onlineRewards", onlineRewards)("cloudSeen", seen);
  remotedata::ReadLeniently(a, "paidClaims", paidClaims);
}

void UserOnlineReward::OnLoad() {
  // Without a fresh start here, the first accrual would add the whole clock reading to the saved
  // duration.
  onlineTime = Time::Real();
  for (const auto& slot : onlineRewards.Values()) {
    if (slot->Detail()) {
      // Only the reward's id is saved, so the reward itself is looked up again, in the layer that
      // the ladder was drawn from.
      slot->SetReward(FindReward(layerId, slot->id, slot->rewardId));
    } else {
      onlineRewards.erase(slot->id);
    }
  }
  rewards.clear();
  onRefreshed.Connect(this, &UserOnlineReward::OnRefreshed);
  onRewardClaimed.Connect(this, &UserOnlineReward::OnRewardClaimed);
}

// The ladder

const Records<OnlineReward>& UserOnlineReward::Rewards() {
  // An empty list doubles as the sign that the order is out of date, so whatever changes the set
  // of slots must clear it.
  if (rewards.empty()) {
    rewards = onlineRewards.Values();
    ListExt::SortAsc(rewards, &OnlineReward::Minutes);
  }
  return rewards;
}

std::shared_ptr<OnlineReward> UserOnlineReward::CurrentReward() {
  // Relies on the ascending order: with slots of 5, 10 and 20 minutes and the first one claimed,
  // this gives the 10-minute slot.
  return ListExt::Find(Rewards(), [](const std::shared_ptr<OnlineReward>& slot) { return !slot->claimed; });
}

void UserOnlineReward::UpdateLogin() { refreshTime.GetTime(UserData::UserId()); }

Task<> UserOnlineReward::UpdateNewDayLogin() {
  const DateTime deadline = co_await refreshTime.GetTime(UserData::UserId());
  if (deadline > Calendar::Now()) co_return;
  UpdateNewDay();
  // The deadline moves before onRefreshed is raised, because OnRefreshed copies it into the cloud
  // record.
  co_await refreshTime.UpdateTimeByDay(UserData::UserId(), 1);
  DirtyAndNotify();
  onRefreshed.Raise();
}

void UserOnlineReward::UpdateNewDay() {
  onlineTime = Time::Real();
  onlineDuration = 0;
  firstTimeReceive = true;
  rewards.clear();
  onlineRewards.clear();
  // Stays kNoId when no layer is active, so that later lookups go to the tiers' own rewards.
  layerId = kNoId;

  const auto layer = Asset().GetActiveLayer();
  if (layer) layerId = layer->id;
  for (const auto& tier : Asset().onlineRewards) {
    if (auto slot = DrawSlot(*tier, layer)) Store(std::move(slot));
  }
}

std::shared_ptr<OnlineReward> UserOnlineReward::DrawSlot(const OnlineRewardDetail& tier,
                                                         const std::shared_ptr<LayerDetail>& layer) {
  const Records<RewardDetail>* candidates = &tier.rewards;
  if (layer) {
    const auto override = FindBy(layer->onlineRewards, &OnlineRewardLayer::onlineRewardId, tier.id);
    // An active layer that does not list this tier leaves it without a slot; the tier's own
    // rewards do not step in.
    candidates = override ? &override->rewards : nullptr;
  }
  // A rung that could give nothing would only hold up the ones after it.
  const auto reward = candidates ? ListExt::Random(*candidates) : nullptr;
  if (!reward) {
    Log::Warning("Online reward {0} has no reward to draw{1}", tier.id,
                 layer ? Format(" in layer {0}", layer->id) : "");
    return nullptr;
  }
  return std::make_shared<OnlineReward>(tier.id, reward);
}

std::shared_ptr<RewardDetail> UserOnlineReward::FindReward(int layerId, int tierId, int rewardId) {
  if (const auto layer = Asset().GetLayerById(layerId)) return Asset().FindReward(layer, tierId, rewardId);
  return Asset().FindReward(tierId, rewardId);
}

void UserOnlineReward::Store(std::shared_ptr<OnlineReward> slot) {
  rewards.clear();
  // std::move is only a cast here, so slot->id is still readable when the key is evaluated.
  onlineRewards[slot->id] = std::move(slot);
}

// Time and claims

void UserOnlineReward::AddOnlineTime() {
  const double now = Time::Real();
  // With onlineTime at 100, a reading of 130 and 50 seconds gathered, the duration becomes 80. The
  // interval then restarts at 130, so no second is counted twice.
  onlineDuration += now - onlineTime;
  onlineTime = now;
}

void UserOnlineReward::UpdateOnlineDuration() {
  AddOnlineTime();
  dirty = true;
}

void UserOnlineReward::ClaimReward() {
  // Brings the duration up to this moment first, or a slot that became ready since the last
  // accrual would be refused.
  UpdateOnlineDuration();
  const auto slot = CurrentReward();
  if (!slot || onlineDuration < slot->RequireSeconds()) return;

  LocalData::SaveTogether([&] {
    const ClaimCounts counting;
    // Time beyond the requirement is not carried over: with 340 seconds gathered for a 300-second
    // slot, the next one starts from 0, not 40.
    onlineDuration = 0;
    onlineTime = Time::Real();
    slot->claimed = true;
    // Set before the signal is raised, because OnRewardClaimed copies claimedBy into the cloud
    // record.
    slot->claimedBy = paidClaims.Make(ClaimantPath(*slot));
    DirtyAndNotify();
    onRewardClaimed.Raise(*slot);
    // A slot whose reward can't be found still counts as claimed, but nothing is paid for it.
    if (slot->Reward())
      paidClaims.Pay(ClaimantPath(*slot), counting.With(Payment::Of(RewardConsumer::ConsumeReward(*slot->Reward()))));
  });
}

void UserOnlineReward::DisableFirstTime() {
  firstTimeReceive = false;
  dirty = true;
}

// The steady clock counts the time away too, all of it in the first frame back: the interval starts after that.
void UserOnlineReward::OnAppResumed() {
  onlineTime = Time::Real();
  // The callback runs later, so it holds a Ref and checks it instead of relying on `this`.
  Application::Post([document = Ref<UserOnlineReward>(this)] {
    if (document) document->onlineTime = Time::Real();
  });
}

void UserOnlineReward::OnQuit() {
  AddOnlineTime();
  PushDuration();
}

void UserOnlineReward::Logout() {
  AddOnlineTime();
  PushDuration();
}

// The cloud copy

remotedata::RemoteOnlineReward UserOnlineReward::RecordOf() const {
  // The cast drops the fraction, so 59.9 seconds are recorded as 59.
  remotedata::RemoteOnlineReward record{.LayerId = layerId, .DurationTime = static_cast<int>(onlineDuration)};
  for (const auto& [id, slot] : onlineRewards) {
    record.Datas[id] = {
        .Id = slot->id, .RewardId = slot->rewardId, .Claimed = slot->claimed, .ClaimedBy = slot->claimedBy};
  }
  return record;
}

void UserOnlineReward::OnRefreshed() {
  const auto remote = RemoteData();
  if (!remote) return;
  // Replaces the whole record, so none of the previous ladder's slots remain in it.
  remotedata::RemoteOnlineReward& record = remote->OnlineReward.emplace(RecordOf());
  record.NextRefreshTime = remotedata::Timestamp::FromLocal(refreshTime.LocalTime());
  record.DurationTime = 0;
  remote->AddRequest(remotedata::Meaning::NewPeriod(std::string(kDeadline)), kOnlineReward, record);
}

void UserOnlineReward::OnRewardClaimed(OnlineReward& slot) {
  const auto remote = RemoteData();
  if (!remote || !remote->OnlineReward || !remote->OnlineReward->Datas.contains(slot.id)) return;
  remotedata::RemoteOnlineReward& record = *remote->OnlineReward;
  record.Datas[slot.id].Claimed = true;
  record.Datas[slot.id].ClaimedBy = slot.claimedBy;
  record.DurationTime = 0;
  remote->AddRequest(remotedata::Meaning::Union(std::string(kDeadline)), kOnlineReward, record);
}

void UserOnlineReward::KeepDuration() {
  UpdateOnlineDuration();
  QueueDuration();
}

// Without a cloud document there is nothing to push: the quit saves of every document come after this.
void UserOnlineReward::QueueDuration() {
  const auto remote = RemoteData();
  if (!remote) return;
  // Built from the device only when there is no record yet. Otherwise the slots already in it are
  // kept and just the duration is replaced.
  if (!remote->OnlineReward) remote->OnlineReward = RecordOf();
  remote->OnlineReward->DurationTime = static_cast<int>(onlineDuration);
  // Claims made on another device stay made, and the time is added to what the store holds.
  remote->AddRequest(remotedata::Meaning::Union(std::string(kDeadline)), kOnlineReward, *remote->OnlineReward);
}

void UserOnlineReward::PushDuration() {
  QueueDuration();
  if (const auto remote = RemoteData()) remote->UploadData();
}

// For slot 3 this gives "OnlineReward.Datas.3.ClaimedBy". SettleClaims compares these strings, so
// paying and settling must both build them here.
std::string UserOnlineReward::ClaimantPath(const OnlineReward& slot) {
  return fmt::format("{}.Datas.{}.ClaimedBy", kOnlineReward, slot.id);
}

void UserOnlineReward::SettleClaims() {
  paidClaims.SettleAndTakeBack(
      RemoteData().Get(),
      [&](const PaidClaims::Beaten& claim) {
        for (const auto& [id, slot] : onlineRewards) {
          if (ClaimantPath(*slot) == claim.path) slot->claimedBy = claim.winner;
        }
      },
      [&] {
        dirty = true;
        Save();
      });
}

void UserOnlineReward::OnRemoteDataCreated(remotedata::FirestoreUserData& remote) {
  remote.TrackSums(kOnlineReward, seen);
  remote.onStoreKnown.Connect(this, &UserOnlineReward::SettleClaims);
  remote.AddRequest(remotedata::Meaning::Value(), kOnlineReward, remote.OnlineReward.emplace(RecordOf()));
}

void UserOnlineReward::OnRemoteDataSync(remotedata::FirestoreUserData& remote) {
  if (!remote.OnlineReward) return OnRemoteDataCreated(remote);
  remote.TrackSums(kOnlineReward, seen);
  remote.onStoreKnown.Connect(this, &UserOnlineReward::SettleClaims);
  const remotedata::RemoteOnlineReward& record = *remote.OnlineReward;
  // Time that another device counted towards another day's ladder is no part of this one's, nor this device's of it.
  const bool sameDay = record.NextRefreshTime.ToLocal() == refreshTime.LocalTime();
  // Must come after the comparison above, which would otherwise find the two deadlines equal every
  // time.
  refreshTime.SetLocalTime(record.NextRefreshTime.ToLocal());
  layerId = record.LayerId;
  const std::string path = fmt::format("{}.DurationTime", kOnlineReward);
  if (sameDay) {
    onlineDuration =
        remote.MergeSum(seen, path, remote.Held(path, record.DurationTime), static_cast<int>(onlineDuration));
  } else {
    // The ladder is now the record's, so its duration replaces the local one: 120 seconds here
    // against 300 in the record gives 300, not 420.
    remote.SeeSum(seen, path, record.DurationTime);
    onlineDuration = record.DurationTime;
  }
  for (const auto& [id, entry] : record.Datas) {
    auto slot = onlineRewards.ValueOr(entry.Id);
    if (!slot) {
      // A tier that the asset does not know is skipped, so no slot is made for it.
      if (!Asset().Find(entry.Id)) continue;
      slot = std::make_shared<OnlineReward>(entry.Id, FindReward(layerId, entry.Id, entry.RewardId));
      slot->rewardId = entry.RewardId;
      // Store receives its own shared_ptr, so `slot` still points at the stored object when the
      // claim is copied below.
      Store(slot);
    }
    slot->claimed = entry.Claimed;
    slot->claimedBy = entry.ClaimedBy;
  }
  SettleClaims();
}

}  // namespace kivra
