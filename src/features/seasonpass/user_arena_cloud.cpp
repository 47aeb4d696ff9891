// The season's copy in the player's cloud document, under "Arena".

#include "core/config/global_config.h"
#include "features/seasonpass/user_arena.h"
#include "playerdata/user_data.h"
#include "sdk/cloud/document_values.h"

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

RemoteArena UserArena::Merged(const RemoteArena& record, const RemoteArena& mine,
                              std::optional<std::pair<int, int>> change) {
  RemoteArena merged = mine;
  int points = PointsOf(record.Level, record.Exp), finals = FinalsOf(record.Level);
  if (change) {
    points = std::max(0, points + change->first);
    finals = std::max(0, finals + change->second);
  }
  merged.Level = 1;
  while (merged.Level < Asset().MaxLevel() && points >= RequireOf(merged.Level)) points -= RequireOf(merged.Level++);
  if (finals > 0) merged.Level = Asset().MaxLevel() + finals;
  merged.Exp = points;

  merged.Premium = record.Premium || mine.Premium;
  // A reward claimed on either device stays claimed; one of a level that either passed waits on the other.
  const auto waiting = [&](int passed, bool premium) {
    const bool theirs = !premium || record.Premium, ours = !premium || mine.Premium;
    return !(theirs && Claimed(passed, record.Level, premium ? record.PremiumClaims : record.Claims)) &&
           !(ours && Claimed(passed, mine.Level, premium ? mine.PremiumClaims : mine.Claims));
  };
  merged.Claims.clear();
  merged.PremiumClaims.clear();
  for (int passed = 1; passed < std::min(merged.Level, Asset().MaxLevel()); ++passed) {
    if (waiting(passed, false)) merged.Claims.push_back(passed);
    if (merged.Premium && waiting(passed, true)) merged.PremiumClaims.push_back(passed);
  }
  // Claimed on either device.
  if (record.LeagueClaim == kNoId) merged.LeagueClaim = kNoId;
  KeepStoredClaimants(record.ClaimedBy, merged.ClaimedBy);
  KeepStoredClaimants(record.PremiumClaimedBy, merged.PremiumClaimedBy);
  if (!record.LeagueClaimedBy.empty()) merged.LeagueClaimedBy = record.LeagueClaimedBy;
  KeepStoredClaimants(record.FinalClaimedBy, merged.FinalClaimedBy);
  return merged;
}

void UserArena::TakeProgress(const RemoteArena& record) {
  paidPremium = record.Premium;
  level = record.Level;
  exp = record.Exp;
  claims = record.Claims;
  premiumClaims = record.PremiumClaims;
  leagueReward = record.LeagueClaim;
  claimedBy = record.ClaimedBy;
  premiumClaimedBy = record.PremiumClaimedBy;
  leagueClaimedBy = record.LeagueClaimedBy;
  finalClaimedBy = record.FinalClaimedBy;
}

bool UserArena::MergeSeason(const FirestoreUserData& remote, const RemoteArena& record) {
  TakeProgress(Merged(record, Record(), ThisDevicesPoints(remote)));
  return level != record.Level || exp != record.Exp || paidPremium != record.Premium || claims != record.Claims ||
         premiumClaims != record.PremiumClaims || leagueReward != record.LeagueClaim;
}

/// While the game runs, the season merges with the store's at every write by the rule of a start: this device's
/// points since the store last took its record are added to the store's, and a claim or a bought premium stays.
Meaning UserArena::InSeason() {
  return Meaning::Union(std::string(kArena) + ".Season", [](const Json& stored, const Json& mine, const Json& before) {
    RemoteArena cloud, own, last;
    try {
      Archive::Read(stored, cloud);
      Archive::Read(mine, own);
      Archive::Read(before, last);
    } catch (const DataError&) {
      return mine;
    }
    if (cloud.Season != own.Season || cloud.Level == BattlePass::kNoLevel) return mine;
    std::optional<std::pair<int, int>> change;
    if (last.Season == own.Season && last.Level != BattlePass::kNoLevel) {
      change = {PointsOf(own.Level, own.Exp) - PointsOf(last.Level, last.Exp),
                FinalsOf(own.Level) - FinalsOf(last.Level)};
    }
    return Archive::Write(Merged(cloud, own, change));
  });
}

RemoteArena UserArena::Record() const {
  return {.Season = season,
          .LeagueClaim = leagueReward,
          .Premium = paidPremium,
          .Level = level,
          .Exp = exp,
          .NextRefreshTime = Timestamp::FromLocal(nextSeasonTime),
          .Claims = claims,
          .PremiumClaims = premiumClaims,
          .ClaimedBy = claimedBy,
          .PremiumClaimedBy = premiumClaimedBy,
          .LeagueClaimedBy = leagueClaimedBy,
          .FinalClaimedBy = finalClaimedBy};
}

std::string UserArena::ClaimantPath(int levelNumber, bool premium) {
  return Format("{0}.{1}ClaimedBy.{2}", kArena, premium ? "Premium" : "", levelNumber);
}

std::string UserArena::FinalClaimantPath(int final) { return Format("{0}.FinalClaimedBy.{1}", kArena, final); }

void UserArena::SettleClaims() {
  bool steppedBack = false;
  paidClaims.SettleAndTakeBack(
      RemoteData().Get(),
      [&](const PaidClaims::Beaten& claim) {
        if (claim.path == kLeagueClaimant) leagueClaimedBy = claim.winner;
        for (const bool premium : {false, true}) {
          for (auto& [passed, by] : premium ? premiumClaimedBy : claimedBy) {
            if (ClaimantPath(passed, premium) == claim.path) by = claim.winner;
          }
        }
        for (auto& [final, by] : finalClaimedBy) {
          if (FinalClaimantPath(final) != claim.path) continue;
          by = claim.winner;
          // Its level step goes with it, as a change that the merge adds to the store's finals.
          if (level - claim.paid.points >= Asset().MaxLevel()) {
            level -= claim.paid.points;
            steppedBack = true;
          }
        }
      },
      [&] {
        dirty = true;
        Save();
      });
  if (steppedBack) Changed();
}

// A record without its season would restart the season at the next merge, and take bought premium with it: where
// there is none yet, the season goes up whole.
void UserArena::WriteRecord(FirestoreUserData& remote, Meaning meaning) const {
  remote.AddRequest(std::move(meaning), kArena, remote.Arena.emplace(Record()));
}

// From the device to the cloud

// Where another device began the same season first, its record stands, and this device's points and claims in it are
// merged on top.
void UserArena::OnNewSeason() {
  if (const auto remote = RemoteData()) WriteRecord(*remote, Meaning::NewPeriod(std::string(kArena) + ".Season"));
}

void UserArena::OnUpdated() {
  const auto remote = RemoteData();
  if (!remote) return;
  if (!remote->Arena) return WriteRecord(*remote);

  remote->AddRequest(InSeason(), kArena, *remote->Arena = Record());
}

void UserArena::OnLeagueRewardClaimed() {
  const auto remote = RemoteData();
  if (!remote) return;
  if (!remote->Arena) return WriteRecord(*remote);
  remote->AddRequest(InSeason(), kArena, *remote->Arena = Record());
}

void UserArena::TakeLaterSeason() {
  const auto remote = RemoteData();
  if (!remote) return;
  const Json& later = sdk::FieldAt(remote->Stored(), kArena)["Season"];
  if (!later.IsNumber() || later.AsDouble() <= season) return;
  const std::optional<RemoteArena> record = remote->StoredRecord<RemoteArena>(kArena);
  if (!record || record->Season <= season) return;
  remote->TakeStored(kArena);
  remote->Arena = *record;
  season = record->Season;
  TakeProgress(*record);
  lastValue = UserData::Stat(ArenaAsset::Require().requireStatId).AsInt();
  if (!GlobalConfig::SyncArena()) nextSeasonTime = record->NextRefreshTime.ToLocal();
  DirtyAndNotify();
}

void UserArena::OnRemoteDataCreated(FirestoreUserData& remote) {
  remote.onStoreKnown.Connect(this, &UserArena::TakeLaterSeason);
  remote.onStoreKnown.Connect(this, &UserArena::SettleClaims);
  if (Running()) WriteRecord(remote);
}

// From the cloud to the device

void UserArena::OnRemoteDataSync(FirestoreUserData& remote) {
  remote.onStoreKnown.Connect(this, &UserArena::TakeLaterSeason);
  remote.onStoreKnown.Connect(this, &UserArena::SettleClaims);
  remote.MergeWith(std::string(kArena), InSeason().merge);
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
    season = record.Season;
    TakeProgress(record);
  }
  lastValue = UserData::Stat(ArenaAsset::Require().requireStatId).AsInt();
  if (!GlobalConfig::SyncArena()) nextSeasonTime = record.NextRefreshTime.ToLocal();
  DirtyAndNotify();
  SettleClaims();
}

}  // namespace kivra
