#pragma once

#include <memory>
#include <string_view>

#include "features/onlinereward/online_reward.h"
#include "playerdata/paid_claims.h"
#include "playerdata/remotedata/remotable_user_data.h"
#include "playerdata/synchronizable_time.h"

namespace kivra {

/// Today's ladder of rewards for time in the game, and the time gathered towards its next rung. Each rung's minutes
/// run from the claim of the one before. Time while the game is closed or in the background does not count, and the
/// time that does is measured on the engine's steady clock, so that setting the device's clock changes none of it.
class UserOnlineReward final : public remotedata::RemotableUserData<remotedata::FirestoreUserData> {
 public:
  static constexpr std::string_view kName = "UserOnlineReward";
  /// The id of the daily deadline.
  static constexpr int kOnlineRewardTime = 99999999;
  static Ref<UserOnlineReward> Ins() { return LocalData::Get<UserOnlineReward>(); }

  /// After a daily rebuild.
  Signal<> onRefreshed;
  Signal<OnlineReward&> onRewardClaimed;

  /// The first ready press of the day has yet to come.
  bool FirstTimeReceive() const { return firstTimeReceive; }
  /// Seconds gathered towards the current slot, up to the last accrual.
  double OnlineDuration() const { return onlineDuration; }
  /// Today's slots, the fewest minutes first.
  const Records<OnlineReward>& Rewards();
  /// The first slot that is not claimed; null once all are.
  std::shared_ptr<OnlineReward> CurrentReward();
  /// Until the next daily rebuild.
  double LastSeconds() const { return refreshTime.DiffSeconds(); }
  const SynchronizableTime& RefreshTime() const { return refreshTime; }

  // Logins

  void UpdateLogin();
  /// Rebuilds the ladder once its deadline has passed, and moves the deadline to the next midnight.
  Task<> UpdateNewDayLogin();
  /// Draws a new ladder and starts its time from zero.
  void UpdateNewDay();

  // Time and claims

  /// Adds the time since the last accrual. The screens call it when they show.
  void UpdateOnlineDuration();
  /// Claims the current slot, saved together with what it pays, once its time is reached.
  void ClaimReward();
  void DisableFirstTime();
  /// Adds the time since the last accrual and sends it to the cloud at once.
  void Logout();
  /// Time in the background is not online time: the next interval starts with the next frame.
  void OnAppResumed();

  void Fields(Archive& a) override;
  void OnRemoteDataSync(remotedata::FirestoreUserData& remote) override;
  void OnRemoteDataCreated(remotedata::FirestoreUserData& remote) override;

 private:
  void OnLoad() override;
  void OnAutoSave() override { KeepDuration(); }
  void OnPause() override { KeepDuration(); }
  void OnQuit() override;

  void AddOnlineTime();
  /// Null when the tier has nothing to draw from.
  std::shared_ptr<OnlineReward> DrawSlot(const OnlineRewardDetail& tier, const std::shared_ptr<LayerDetail>& layer);
  /// From the overrides of `layerId` while that layer exists, else from the tier's own rewards.
  static std::shared_ptr<RewardDetail> FindReward(int layerId, int tierId, int rewardId);
  void Store(std::shared_ptr<OnlineReward> slot);

  // The cloud copy
  remotedata::RemoteOnlineReward RecordOf() const;
  void OnRefreshed();
  void OnRewardClaimed(OnlineReward& slot);
  /// Where the cloud copy keeps the run whose claim of the slot it took first.
  static std::string ClaimantPath(const OnlineReward& slot);
  /// Takes back what this device paid for each claim that another device made first.
  void SettleClaims();
  /// So that a kill costs no more than the time since the last autosave, on the device and in the cloud.
  void KeepDuration();
  /// Queues the duration for the next batched update.
  void QueueDuration();
  void PushDuration();

  bool firstTimeReceive = true;
  double onlineDuration = 0;
  int layerId = kNoId;
  SynchronizableTime refreshTime{kOnlineRewardTime};
  /// By tier id.
  OrderedMap<int, std::shared_ptr<OnlineReward>> onlineRewards;
  /// Sorted, and made again when empty.
  Records<OnlineReward> rewards;
  /// The start of the interval that has yet to be added to `onlineDuration`, in `Time::Real` seconds.
  double onlineTime = 0;
  /// What this device last saw the cloud hold of the duration.
  remotedata::SeenSums seen{*this};
  /// The claims paid here that the cloud copy has not yet said were this device's first.
  PaidClaims paidClaims;
};

}  // namespace kivra
