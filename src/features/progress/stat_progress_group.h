#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "definitions/catalogues/stat_progress_asset.h"
#include "playerdata/consumed_rewards.h"
#include "playerdata/remotedata/remote_entities.h"

namespace kivra {

/// The player's milestones on one track. Each side, normal and premium, lists the steps that wait for their claim and
/// those that were claimed; on a looping track an id may stand in both, and more than once.
class StatProgressGroup {
 public:
  StatProgressGroup() = default;
  explicit StatProgressGroup(int groupId) : id(groupId) {}

  int Id() const { return id; }
  bool PaidPremium() const { return premiumUnlocked; }
  const std::vector<int>& CanClaims() const { return canClaims; }
  const std::vector<int>& Claimeds() const { return claimeds; }
  const std::vector<int>& PremiumCanClaims() const { return premiumCanClaims; }
  const std::vector<int>& PremiumClaimeds() const { return premiumClaimeds; }
  /// Null once the content has dropped the track.
  const std::shared_ptr<StatProgressGroupDetail>& Detail() const;
  /// The key of the step's latest claim on that side, by how often it has been claimed: "10-2".
  std::string LatestClaim(const ProgressDetail& step, bool premium) const;
  /// The run whose claim the cloud copy keeps, by the key of the claim.
  OrderedMap<std::string, std::string>& ClaimedBy(bool premium) { return premium ? premiumClaimedBy : claimedBy; }

  /// Makes the step claimable on the normal side, and on the premium side once that is open; false when neither
  /// changed, or the step is not the track's.
  bool UpdateRewardCanClaim(const ProgressDetail& step);
  bool UpdateRewardCanClaim(const ProgressDetail& step, bool premium);
  bool CanClaimReward(const ProgressDetail& step, bool premium) const;
  /// Moves the step to the claimed list and grants its reward. False when it is not claimable.
  bool ClaimReward(const ProgressDetail& step, bool premium);
  /// A copy of what the claim granted; nothing when it was refused.
  std::optional<ConsumedRewards> ClaimAndReturnConsumedRewards(const ProgressDetail& step, bool premium);
  /// False when the premium side was open already.
  bool UnlockPremium();
  /// Closes the premium side and empties the claim lists, and begins the track's next period. The loop windows stay
  /// served.
  void Reset();
  /// The track's resets: what was reached or claimed before the latest one is no part of it.
  int Period() const { return period; }

  /// The cloud copy of the premium flag and the four claim lists.
  remotedata::RemoteProgressGroup ToRemote() const;
  /// Merges the cloud's premium flag and claim lists into the device's: a side opened, a milestone reached or claimed
  /// on either device stays so, and none that either claimed waits again. Answers whether the cloud's differ from the
  /// result.
  bool Merge(const remotedata::RemoteProgressGroup& record);
  /// The same merge of the device's record `mine` into the cloud's. Of two records of different periods, the one of
  /// the later period stands as it is.
  static remotedata::RemoteProgressGroup Merged(const remotedata::RemoteProgressGroup& record,
                                                remotedata::RemoteProgressGroup mine);

  void Fields(Archive& a);

 private:
  struct Side {
    std::vector<int>& canClaims;
    std::vector<int>& claimeds;
    /// The start of each loop window already served.
    std::vector<int>& windows;
  };
  Side SideOf(bool premium);
  bool Unlock(const ProgressDetail& step, Side side);
  int TrackValue() const;
  bool UpdateRewardCanClaim(const ProgressDetail& step, bool premium, int value);
  bool UnlockLoop(const ProgressDetail& step, Side side, int value);
  bool IsClaimable(const ProgressDetail& step, bool premium) const;
  const ConsumedRewards* Claim(const ProgressDetail& step, bool premium);

  int id = 0;
  int period = 0;
  bool premiumUnlocked = false;
  std::vector<int> canClaims;
  std::vector<int> claimeds;
  std::vector<int> premiumCanClaims;
  std::vector<int> premiumClaimeds;
  std::vector<int> lastStatProgressClaims;
  std::vector<int> lastStatProgressPremiumClaims;
  OrderedMap<std::string, std::string> claimedBy;
  OrderedMap<std::string, std::string> premiumClaimedBy;
  mutable std::shared_ptr<StatProgressGroupDetail> detail;
};

}  // namespace kivra
