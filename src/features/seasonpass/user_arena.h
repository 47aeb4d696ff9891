#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "definitions/catalogues/arena_asset.h"
#include "playerdata/paid_claims.h"
#include "playerdata/remotedata/remotable_user_data.h"

namespace kivra {

/// The arena's season and its pass: the season's number and end, the level that the require stat has climbed, and the
/// rewards that wait. A level below the current one that is in neither claim list has been claimed.
///
/// It notifies without a scope, after it has taken in a change of its stats: screens that show its levels observe it
/// rather than the stats.
class UserArena final : public remotedata::RemotableUserData<remotedata::FirestoreUserData> {
 public:
  static constexpr std::string_view kName = "UserArena";
  static Ref<UserArena> Ins() { return LocalData::Get<UserArena>(); }

  Signal<> onNewSeason;
  /// Level, experience, claims or premium changed.
  Signal<> onUpdated;
  Signal<> onLeagueRewardClaimed;

  int Season() const { return season; }
  /// The league whose reward waits, or -1.
  int LeagueReward() const { return leagueReward; }
  bool CanClaimLeagueReward() const { return leagueReward != kNoId; }
  /// -1 before the first season.
  int Level() const { return level; }
  int EXP() const { return exp; }
  bool PaidPremium() const { return paidPremium; }
  /// What the current level costs. Past the last listed level, the final reward's cost.
  int Require() const { return RequireOf(level); }
  static int RequireOf(int levelNumber);
  std::string RequireDescription() const;
  bool IsMaxLevel() const;
  bool CanClaimFinalReward() const;
  /// A level reward waits, on either side.
  bool HaveRewardCanClaim() const { return !claims.empty() || !premiumClaims.empty(); }
  /// Until the season's end; negative once it has passed.
  double LastSeconds() const;

  /// At every new day: ends the season that is over and starts the next.
  Task<> UpdateSeason();

  /// The reward of the level for the layer that the season began with, or null.
  std::shared_ptr<RewardDetail> GetReward(const BattlePassLevel& battlePassLevel, bool premium);
  bool CanClaimReward(int levelNumber, bool premium) const;
  /// The levels whose reward on that side waits, in the order they were passed.
  const std::vector<int>& Claims(bool premium) const { return premium ? premiumClaims : claims; }
  void AddCanClaim(int levelNumber, bool premium);

  // Each saves the claim together with what it pays, and does nothing when there is nothing to claim.
  void ClaimReward(int levelNumber, bool premium);
  void ClaimFinalReward();
  void ClaimLeagueReward();

  void OnRemoteDataSync(remotedata::FirestoreUserData& remote) override;
  void OnRemoteDataCreated(remotedata::FirestoreUserData& remote) override;

  void Fields(Archive& a) override;

 private:
  void OnInit() override;
  void OnLoad() override;

  void UpdateNewSeason();
  void OnRequireUpdated(BaseUserData& profile);
  void OnPremiumUpdated(BaseUserData& profile);
  void Changed();

  // The cloud copy
  void OnNewSeason();
  void OnUpdated();
  void OnLeagueRewardClaimed();
  bool Running() const { return level != BattlePass::kNoLevel; }
  /// The whole season, as the cloud keeps it.
  remotedata::RemoteArena Record() const;
  void WriteRecord(remotedata::FirestoreUserData& remote,
                   remotedata::Meaning meaning = remotedata::Meaning::Value()) const;
  /// The points and final rewards that this device added since it last knew what the cloud held; nothing where the
  /// cloud holds all it did.
  static std::optional<std::pair<int, int>> ThisDevicesPoints(const remotedata::FirestoreUserData& remote);
  /// Takes the level, experience, premium and claims of `record` as this device's.
  void TakeProgress(const remotedata::RemoteArena& record);
  /// Merges the cloud's record of the season that this device plays into it. Answers whether the cloud's differs.
  bool MergeSeason(const remotedata::FirestoreUserData& remote, const remotedata::RemoteArena& record);
  /// The device's `mine` merged into the cloud's `record`, with the device's points since it last knew the cloud's
  /// where they are known.
  static remotedata::RemoteArena Merged(const remotedata::RemoteArena& record, const remotedata::RemoteArena& mine,
                                        std::optional<std::pair<int, int>> change);
  static remotedata::Meaning InSeason();
  /// Where the cloud copy keeps the run whose claim of the level's reward on that side it took first; and of the
  /// league's reward.
  static std::string ClaimantPath(int levelNumber, bool premium);
  static constexpr std::string_view kLeagueClaimant = "Arena.LeagueClaimedBy";
  /// Of the season's final reward claimed for the `final`th time.
  static std::string FinalClaimantPath(int final);
  /// Takes back what this device paid for each claim that another device made first.
  void SettleClaims();
  /// Takes the store's season, as it stands, where another device began a later one than this device is in: what this
  /// device did in its own is void there, and what the player sees is what the store holds.
  void TakeLaterSeason();

  int season = 0;
  DateTime nextSeasonTime;
  int leagueReward = kNoId;
  int layerId = kNoId;
  bool paidPremium = false;
  int level = BattlePass::kNoLevel;
  int exp = 0;
  std::vector<int> claims;
  std::vector<int> premiumClaims;
  /// By level, the run whose claim of its reward on each side the cloud copy keeps; and of the league's reward.
  OrderedMap<int, std::string> claimedBy;
  OrderedMap<int, std::string> premiumClaimedBy;
  std::string leagueClaimedBy;
  /// By its number in the season, from 1, the run whose claim of a final reward the cloud copy keeps.
  OrderedMap<int, std::string> finalClaimedBy;
  /// The claims paid here that the cloud copy has not yet said were this device's first.
  PaidClaims paidClaims;
  // Null where the level has no reward.
  std::map<int, std::shared_ptr<RewardDetail>> cachedRewards;
  std::map<int, std::shared_ptr<RewardDetail>> cachedPremiumRewards;
  /// The require stat, when last seen.
  int lastValue = 0;
};

}  // namespace kivra
