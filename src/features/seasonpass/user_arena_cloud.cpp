// The season's copy in the player's cloud document, under "Arena".

#include "core/config/global_config.h"
#include "features/seasonpass/user_arena.h"
#include "playerdata/user_data.h"

namespace kivra {

using namespace remotedata;

namespace {

constexpr std::string_view kArena = "Arena";

}  // namespace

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
  paidPremium = record.Premium;
  season = record.Season;
  level = record.Level;
  exp = record.Exp;
  leagueReward = record.LeagueClaim;
  claims = record.Claims;
  premiumClaims = record.PremiumClaims;
  lastValue = UserData::Stat(ArenaAsset::Require().requireStatId).AsInt();
  if (!GlobalConfig::SyncArena()) nextSeasonTime = record.NextRefreshTime.ToLocal();
  DirtyAndNotify();
}

}  // namespace kivra
