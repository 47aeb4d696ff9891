// The season's copy in the player's cloud document, under "Arena".

#include "core/config/global_config.h"
#include "features/seasonpass/user_arena.h"
#include "playerdata/user_data.h"

namespace kivra {

using namespace remotedata;

namespace {

constexpr std::string_view kArena = "Arena";

const ArenaAsset& Asset() { return ArenaAsset::Require(); }

/// The points that a level and the experience inside it stand for, from the start of the season. Past the last level
/// each final reward claimed is counted apart, since its claim sets the experience back to 0.
int PointsOf(int level, int exp) {
  int points = exp;
  for (int passed = 1; passed < std::min(level, Asset().MaxLevel()); ++passed) points += UserArena::RequireOf(passed);
  return points;
}
int FinalsOf(int level) { return std::max(0, level - Asset().MaxLevel()); }

/// Whether the level's reward on that side has been claimed: it was passed, and has left the list.
bool Claimed(int level, int passedBelow, const std::vector<int>& waiting) {
  return level < passedBelow && std::ranges::find(waiting, level) == waiting.end();
}

}  // namespace

/// The arena's points are one sum that `Level` and `Exp` hold together, since experience rolls over into levels:
/// what this device added since it last knew the cloud's is reckoned as the table of sums reckons it, from the changes
/// that it kept unsent, and added to the cloud's points. Where it kept nothing, all it did has reached the cloud.
std::optional<std::pair<int, int>> UserArena::ThisDevicesPoints(const FirestoreUserData& remote) {
  using enum KeptSum::Case;
  const KeptSum* keptLevel = remote.Kept("Arena.Level");
  const KeptSum* keptExp = remote.Kept("Arena.Exp");
  if (!keptLevel || !keptExp) return std::nullopt;
  const auto arrived = [](const KeptSum& kept) { return kept.what == kStands || kept.what == kArrived; };
  if (arrived(*keptLevel) || arrived(*keptExp)) return std::nullopt;
  const auto mine = [](const KeptSum& kept) { return static_cast<int>(kept.mine); };
  const auto since = [](const KeptSum& kept) { return static_cast<int>(kept.since); };
  return std::pair{PointsOf(mine(*keptLevel), mine(*keptExp)) - PointsOf(since(*keptLevel), since(*keptExp)),
                   FinalsOf(mine(*keptLevel)) - FinalsOf(since(*keptLevel))};
}

bool UserArena::MergeSeason(const FirestoreUserData& remote, const RemoteArena& record) {
  const int oldLevel = level;
  const std::vector<int> oldClaims = claims, oldPremiumClaims = premiumClaims;
  const bool oldPremium = paidPremium;

  int points = PointsOf(record.Level, record.Exp), finals = FinalsOf(record.Level);
  if (const auto change = ThisDevicesPoints(remote)) {
    points = std::max(0, points + change->first);
    finals = std::max(0, finals + change->second);
  }
  level = 1;
  while (level < Asset().MaxLevel() && points >= RequireOf(level)) points -= RequireOf(level++);
  if (finals > 0) level = Asset().MaxLevel() + finals;
  exp = points;

  paidPremium = record.Premium || oldPremium;
  // A reward claimed on either device stays claimed; one of a level that either passed waits on the other.
  const auto waiting = [&](int passed, bool premium) {
    const bool theirs = !premium || record.Premium, mine = !premium || oldPremium;
    return !(theirs && Claimed(passed, record.Level, premium ? record.PremiumClaims : record.Claims)) &&
           !(mine && Claimed(passed, oldLevel, premium ? oldPremiumClaims : oldClaims));
  };
  claims.clear();
  premiumClaims.clear();
  for (int passed = 1; passed < std::min(level, Asset().MaxLevel()); ++passed) {
    if (waiting(passed, false)) claims.push_back(passed);
    if (paidPremium && waiting(passed, true)) premiumClaims.push_back(passed);
  }
  // Claimed on either device.
  if (record.LeagueClaim == kNoId) leagueReward = kNoId;
  return level != record.Level || exp != record.Exp || paidPremium != record.Premium || claims != record.Claims ||
         premiumClaims != record.PremiumClaims || leagueReward != record.LeagueClaim;
}

RemoteArena UserArena::Record() const {
  return {.Season = season,
          .LeagueClaim = leagueReward,
          .Premium = paidPremium,
          .Level = level,
          .Exp = exp,
          .NextRefreshTime = Timestamp::FromLocal(nextSeasonTime),
          .Claims = claims,
          .PremiumClaims = premiumClaims};
}

// A record without its season would restart the season at the next merge, and take bought premium with it: where
// there is none yet, the season goes up whole.
void UserArena::WriteRecord(FirestoreUserData& remote) const {
  remote.AddRequest(kArena, remote.Arena.emplace(Record()));
}

// From the device to the cloud

void UserArena::OnNewSeason() {
  if (const auto remote = RemoteData()) WriteRecord(*remote);
}

void UserArena::OnUpdated() {
  const auto remote = RemoteData();
  if (!remote) return;
  if (!remote->Arena) return WriteRecord(*remote);

  RemoteArena& record = *remote->Arena;
  remote->AddRequest(kArena, "Premium", record.Premium = paidPremium);
  remote->AddRequest(kArena, "Level", record.Level = level);
  remote->AddRequest(kArena, "Exp", record.Exp = exp);
  remote->AddRequest(kArena, "Claims", record.Claims = claims);
  remote->AddRequest(kArena, "PremiumClaims", record.PremiumClaims = premiumClaims);
}

void UserArena::OnLeagueRewardClaimed() {
  const auto remote = RemoteData();
  if (!remote) return;
  if (!remote->Arena) return WriteRecord(*remote);
  remote->AddRequest(kArena, "LeagueClaim", remote->Arena->LeagueClaim = leagueReward);
}

void UserArena::OnRemoteDataCreated(FirestoreUserData& remote) {
  if (Running()) WriteRecord(remote);
}

// From the cloud to the device

void UserArena::OnRemoteDataSync(FirestoreUserData& remote) {
  if (!remote.Arena) {
    if (Running()) return WriteRecord(remote);
    season = 0;
    nextSeasonTime = Calendar::Now();
    UpdateSeason();
    return;
  }

  const RemoteArena& record = *remote.Arena;
  // Of another season, the cloud's stands as it is, and nothing of this device's counts towards it.
  if (record.Season == season && Running() && record.Level != BattlePass::kNoLevel) {
    if (MergeSeason(remote, record)) WriteRecord(remote);
  } else {
    paidPremium = record.Premium;
    season = record.Season;
    level = record.Level;
    exp = record.Exp;
    leagueReward = record.LeagueClaim;
    claims = record.Claims;
    premiumClaims = record.PremiumClaims;
  }
  lastValue = UserData::Stat(ArenaAsset::Require().requireStatId).AsInt();
  if (!GlobalConfig::SyncArena()) nextSeasonTime = record.NextRefreshTime.ToLocal();
  DirtyAndNotify();
}

}  // namespace kivra
