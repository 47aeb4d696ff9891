#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "features/progress/stat_progress_group.h"
#include "playerdata/paid_claims.h"
#include "playerdata/remotedata/remotable_user_data.h"

namespace kivra {

/// The player's milestones on every track of the content, one state a track, under the track's id. Each change
/// notifies the scope of the track's id, and the cloud keeps a copy of each track under "Progresses".
class UserProgress final : public remotedata::RemotableUserData<remotedata::FirestoreUserData> {
 public:
  static constexpr std::string_view kName = "UserProgress";
  static Ref<UserProgress> Ins() { return LocalData::Get<UserProgress>(); }

  Signal<StatProgressGroup&> onPremiumUnlocked;
  Signal<StatProgressGroup&, bool /*premium*/> onClaimed;
  Signal<StatProgressGroup&> onUnlocked;
  Signal<StatProgressGroup&> onReset;

  const OrderedMap<int, std::shared_ptr<StatProgressGroup>>& Groups() const { return groups; }
  /// Null for a track that the content lacks.
  std::shared_ptr<StatProgressGroup> FindGroup(int groupId) const;

  // For the stat watchers of the core cycle, which alone may call these.
  void UnlockProgress(int groupId, const std::shared_ptr<ProgressDetail>& step);
  /// One side of each step; the premium one only once it is open.
  void UnlockProgresses(int groupId, const Records<ProgressDetail>& steps, bool premium);
  /// False when the track is missing or its premium side was open already.
  bool UnlockPremium(int groupId);

  /// Saves the claim together with what it pays. Does nothing for a milestone that is not claimable.
  void ClaimReward(int groupId, const std::shared_ptr<ProgressDetail>& step, bool premium);
  /// The same, answering a copy of what was granted; nothing when the claim was refused.
  std::optional<ConsumedRewards> ClaimAndReturnConsumedRewards(int groupId, const std::shared_ptr<ProgressDetail>& step,
                                                               bool premium);
  /// Closes the premium side and forgets the milestones. Null for a missing track.
  std::shared_ptr<StatProgressGroup> ResetGroup(int groupId);
  void DirtyAndNotify(int groupId);

  void Fields(Archive& a) override;
  void OnRemoteDataSync(remotedata::FirestoreUserData& remote) override;
  void OnRemoteDataCreated(remotedata::FirestoreUserData& remote) override;

 private:
  void OnLoad() override;
  bool Claim(StatProgressGroup& group, const ProgressDetail& step, bool premium,
             std::optional<ConsumedRewards>* granted);

  // The cloud copy
  void ConnectCloudHandlers();
  remotedata::RemoteProgressGroup* FindRemoteGroup(int groupId) const;
  void WriteGroup(const StatProgressGroup& group, remotedata::Meaning meaning);
  /// Takes back what this device paid for each claim that another device made first.
  void SettleClaims();
  /// Takes from the store, as it stands, each track that another device has reset past this device's period: what
  /// this device did in its own is void there, and what the player sees is what the store holds.
  void TakeLaterPeriods();
  void OnReset(StatProgressGroup& group);

  OrderedMap<int, std::shared_ptr<StatProgressGroup>> groups;
  /// The claims paid here that the cloud copy has not yet said were this device's first.
  PaidClaims paidClaims;
};

}  // namespace kivra
