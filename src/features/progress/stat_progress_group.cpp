/*
 * Keeps a player's claims on one milestone track, with a free and a premium side that follow the
 * same rules. A reached step is put on its side's waiting list, and a claim moves it to the
 * claimed list before the reward is paid. Looping tracks may hold an id several times, so lists
 * are merged by count and not as sets. For the cloud the state is copied into a record, merged
 * with the stored one, and written back to the fields. The period decides first which of the two
 * counts at all.
 */
#include "features/progress/stat_progress_group.h"

#include <algorithm>

#include "playerdata/paid_claims.h"
#include "playerdata/remotedata/own_records.h"
#include "playerdata/reward_consumer.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

bool Holds(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

// Both rewards of the step must be set, as neither pointer is checked.
const RewardDetail& RewardOf(const ProgressDetail& step, bool premium) {
  return premium ? *step.premiumReward : *step.reward;
}

bool HasEntries(const ProgressDetail& step, bool premium) { return !RewardOf(step, premium).Rewards().empty(); }

int Count(const std::vector<int>& ids, int id) { return static_cast<int>(std::ranges::count(ids, id)); }

/// The ids of `theirs`, then those of `mine` beyond them: each id as often as the list that holds it more often.
std::vector<int> Union(const std::vector<int>& theirs, const std::vector<int>& mine) {
  std::vector<int> all = theirs;
  std::vector<int> passed;
  // Theirs {1, 1, 2} and mine {1, 2, 2, 3} give {1, 1, 2, 2, 3}: only the second 2 and the 3 go
  // beyond what theirs holds.
  for (const int id : mine) {
    passed.push_back(id);
    if (Count(passed, id) > Count(theirs, id)) all.push_back(id);
  }
  return all;
}

/// One side of the cloud's lists merged into the device's: a claim made on either device stays made, and a milestone
/// that either reached waits, unless either has claimed it. On a looping track each id counts as often as it stands.
void MergeSide(const std::vector<int>& cloudCanClaims, const std::vector<int>& cloudClaimeds,
               std::vector<int>& canClaims, std::vector<int>& claimeds) {
  std::vector<int> claimedOnEither = Union(cloudClaimeds, claimeds);
  std::vector<int> waiting;
  for (const int id : Union(cloudCanClaims, canClaims)) {
    const int reached =
        std::max(Count(cloudCanClaims, id) + Count(cloudClaimeds, id), Count(canClaims, id) + Count(claimeds, id));
    // Say the cloud has 5 waiting once and claimed once, and the device has it waiting twice. Each
    // side reached it twice and one claim exists, so it waits once.
    if (Count(waiting, id) < reached - Count(claimedOnEither, id)) waiting.push_back(id);
  }
  // Written only after the loop, which still counts the device's lists as they were.
  canClaims = std::move(waiting);
  claimeds = std::move(claimedOnEither);
}

}  // namespace

const std::shared_ptr<StatProgressGroupDetail>& StatProgressGroup::Detail() const {
  // A lookup that finds nothing is tried again on the next call; a found one is kept.
  if (!detail) detail = StatProgressAsset::Ins()->FindGroup(id);
  return detail;
}

std::string StatProgressGroup::LatestClaim(const ProgressDetail& step, bool premium) const {
  // The number is the count of claims so far, so the second claim of step 7 gives "7-2" and laps
  // stay apart.
  return Format("{0}-{1}", step.id, Count(premium ? premiumClaimeds : claimeds, step.id));
}

// A Side is passed around by value, yet changes made through it reach the group's own lists.
StatProgressGroup::Side StatProgressGroup::SideOf(bool premium) {
  if (premium) return {premiumCanClaims, premiumClaimeds, lastStatProgressPremiumClaims};
  return {canClaims, claimeds, lastStatProgressClaims};
}

// Needs a Detail; callers check for one first.
int StatProgressGroup::TrackValue() const { return UserData::Stat(Detail()->statId).AsInt(); }

/// Both sides go by the value before a `Restart` track sets it back, or the premium side would see the lowered value
/// and miss every lap after the first.
bool StatProgressGroup::UpdateRewardCanClaim(const ProgressDetail& step) {
  if (!Detail() || !Detail()->Find(step.id)) return false;
  const int value = TrackValue();
  bool changed = UpdateRewardCanClaim(step, /*premium=*/false, value);
  // The call stands to the left of ||, or a change on the free side would skip the premium side.
  if (premiumUnlocked) changed = UpdateRewardCanClaim(step, /*premium=*/true, value) || changed;
  return changed;
}

bool StatProgressGroup::UpdateRewardCanClaim(const ProgressDetail& step, bool premium) {
  return Detail() && UpdateRewardCanClaim(step, premium, TrackValue());
}

bool StatProgressGroup::UpdateRewardCanClaim(const ProgressDetail& step, bool premium, int value) {
  if (!HasEntries(step, premium)) return false;
  return Detail()->loopProgress ? UnlockLoop(step, SideOf(premium), value) : Unlock(step, SideOf(premium));
}

// Does not compare the stat with the step's required value, so the caller must pass only steps
// that have been reached.
bool StatProgressGroup::Unlock(const ProgressDetail& step, Side side) {
  if (Holds(side.canClaims, step.id) || Holds(side.claimeds, step.id)) return false;
  side.canClaims.push_back(step.id);
  return true;
}

/// Once for each window of the track's stat. A `Restart` track that has passed its last step sets its stat back by
/// that step's value, which runs the stat's handlers from inside this call.
bool StatProgressGroup::UnlockLoop(const ProgressDetail& step, Side side, int value) {
  const StatProgressGroupDetail& track = *Detail();
  const int window = static_cast<int>(track.GetLoopRange(value).min);
  if (value < window || Holds(side.windows, window)) return false;

  switch (track.loopProgressType) {
    case StatProgressLoopType::Incremental:
      side.windows.push_back(window);
      side.canClaims.push_back(step.id);
      return true;
    case StatProgressLoopType::Restart: {
      const bool ahead =
          std::ranges::any_of(track.progresses, [&](const auto& each) { return each->requireValue > value; });
      if (ahead) {
        side.windows.push_back(window);
      } else {
        // Lets the next lap unlock the same windows again. It comes before SetStat, whose handlers
        // may add the new lap's first window.
        side.windows.clear();
        // Once for both sides.
        const auto passed = track.FindByRequireValue(value);
        // Both sides are called with the same value. With a last step of 30 and a value of 34, the
        // free side sets the stat to 4; the premium side then finds 4 instead of 34 and does not
        // subtract again.
        if (passed && TrackValue() == value) UserData::SetStat(track.statId, value - passed->requireValue);
      }
      side.canClaims.push_back(Holds(side.claimeds, step.id) ? side.claimeds.back() : step.id);
      return true;
    }
  }
  return false;
}

bool StatProgressGroup::CanClaimReward(const ProgressDetail& step, bool premium) const {
  return Holds(premium ? premiumCanClaims : canClaims, step.id);
}

bool StatProgressGroup::IsClaimable(const ProgressDetail& step, bool premium) const {
  if (!CanClaimReward(step, premium)) return false;
  const bool loops = Detail() && Detail()->loopProgress;
  // On a track that does not loop, or has no Detail, one claim closes the step for good, even if
  // its id is still waiting.
  return loops || !Holds(premium ? premiumClaimeds : claimeds, step.id);
}

const ConsumedRewards* StatProgressGroup::Claim(const ProgressDetail& step, bool premium) {
  if (!IsClaimable(step, premium)) return nullptr;
  Side side = SideOf(premium);
  // Removes a single occurrence, so a step waiting for two laps can be claimed twice. IsClaimable
  // has made sure that there is one to find.
  side.canClaims.erase(std::ranges::find(side.canClaims, step.id));
  // Recorded before the payment, so whatever runs during it already sees the step as claimed.
  side.claimeds.push_back(step.id);
  return RewardConsumer::ConsumeReward(RewardOf(step, premium), 1);
}

bool StatProgressGroup::ClaimReward(const ProgressDetail& step, bool premium) {
  if (!IsClaimable(step, premium)) return false;
  Claim(step, premium);
  return true;
}

// No value means that nothing could be claimed; an empty result means that the claim was made but
// ConsumeReward returned null.
std::optional<ConsumedRewards> StatProgressGroup::ClaimAndReturnConsumedRewards(const ProgressDetail& step,
                                                                                bool premium) {
  if (!IsClaimable(step, premium)) return std::nullopt;
  const ConsumedRewards* granted = Claim(step, premium);
  return granted ? *granted : ConsumedRewards{};
}

// True only for the call that changes it.
bool StatProgressGroup::UnlockPremium() { return !std::exchange(premiumUnlocked, true); }

void StatProgressGroup::Reset() {
  // The higher period wins a merge outright. Without this step, the next merge would bring the
  // cleared claims back from the cloud.
  ++period;
  premiumUnlocked = false;
  canClaims.clear();
  claimeds.clear();
  premiumCanClaims.clear();
  premiumClaimeds.clear();
  claimedBy.clear();
  premiumClaimedBy.clear();
}

remotedata::RemoteProgressGroup StatProgressGroup::ToRemote() const {
  return {.Id = id,
          .PremiumUnlocked = premiumUnlocked,
          .CanClaims = canClaims,
          .Claimeds = claimeds,
          .PremiumCanClaims = premiumCanClaims,
          .PremiumClaimeds = premiumClaimeds,
          .ClaimedBy = claimedBy,
          .PremiumClaimedBy = premiumClaimedBy,
          .Period = period};
}

remotedata::RemoteProgressGroup StatProgressGroup::Merged(const remotedata::RemoteProgressGroup& record,
                                                          remotedata::RemoteProgressGroup mine) {
  // Different periods are not mixed: a record of period 3 against 4 here is ignored in full, its
  // claims included.
  if (record.Period != mine.Period) return record.Period > mine.Period ? record : mine;
  mine.PremiumUnlocked = mine.PremiumUnlocked || record.PremiumUnlocked;
  MergeSide(record.CanClaims, record.Claimeds, mine.CanClaims, mine.Claimeds);
  MergeSide(record.PremiumCanClaims, record.PremiumClaimeds, mine.PremiumCanClaims, mine.PremiumClaimeds);
  KeepStoredClaimants(record.ClaimedBy, mine.ClaimedBy);
  KeepStoredClaimants(record.PremiumClaimedBy, mine.PremiumClaimedBy);
  return mine;
}

bool StatProgressGroup::Merge(const remotedata::RemoteProgressGroup& record) {
  const remotedata::RemoteProgressGroup merged = Merged(record, ToRemote());
  period = merged.Period;
  premiumUnlocked = merged.PremiumUnlocked;
  canClaims = merged.CanClaims;
  claimeds = merged.Claimeds;
  premiumCanClaims = merged.PremiumCanClaims;
  premiumClaimeds = merged.PremiumClaimeds;
  claimedBy = merged.ClaimedBy;
  premiumClaimedBy = merged.PremiumClaimedBy;
  // True when the result differs from the record. Union lists the cloud's ids first, so lists with
  // the same contents in another order do not count as a difference.
  return claimedBy != record.ClaimedBy || premiumClaimedBy != record.PremiumClaimedBy || period != record.Period ||
         premiumUnlocked != record.PremiumUnlocked || canClaims != record.CanClaims || claimeds != record.Claimeds ||
         premiumCanClaims != record.PremiumCanClaims || premiumClaimeds != record.PremiumClaimeds;
}

void StatProgressGroup::Fields(Archive& a) {
  a("id", id)("premiumUnlocked", premiumUnlocked)("canClaims", canClaims)("claimeds", claimeds);
  a("premiumCanClaims", premiumCanClaims)("premiumClaimeds", premiumClaimeds);
  a("lastStatProgressClaims", lastStatProgressClaims)("lastStatProgressPremiumClaims", lastStatProgressPremiumClaims);
  remotedata::ReadLeniently(a, "claimedBy", claimedBy);
  remotedata::ReadLeniently(a, "premiumClaimedBy", premiumClaimedBy);
  remotedata::ReadLeniently(a, "period", period);
}

}  // namespace kivra
