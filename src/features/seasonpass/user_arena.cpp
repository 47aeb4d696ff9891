/*
 * Runs the season pass: turns growth of the require stat into levels, keeps the rewards that wait,
 * and pays them. `OnLoad` subscribes to two stats of `UserData`; their handlers raise the level
 * and fill the claim lists, which the claim methods empty again. `UpdateSeason` follows the
 * device's calendar or the answer of `SyncArena`, and starts a season through `UpdateNewSeason`,
 * which resets that progress. Stat changes and level claims end in `Changed`, which notifies the
 * observers and raises `onUpdated`.
 */
#include "features/seasonpass/user_arena.h"

#include "core/config/global_config.h"
#include "core/extensions/array_ext.h"
#include "definitions/layers/layer_asset.h"
#include "playerdata/consumed_rewards.h"
#include "playerdata/remotedata/own_records.h"
#include "playerdata/reward_consumer.h"
#include "playerdata/sync_arena.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

const ArenaAsset& Asset() { return ArenaAsset::Require(); }

int StatOf(int statId) { return UserData::Stat(statId).AsInt(); }

void ResetStat(int statId) {
  if (statId != kNoId) UserData::SetStat(statId, 0);
}

const ConsumedRewards* Grant(const std::shared_ptr<RewardDetail>& reward) {
  return reward ? RewardConsumer::ConsumeReward(*reward) : nullptr;
}

}  // namespace

// Loading

void UserArena::OnInit() {
  BaseUserData::OnInit();
  // A new document's season is over from the start, so on the device's calendar the first
  // `UpdateSeason` begins season 1.
  nextSeasonTime = Calendar::Now();
}

void UserArena::OnLoad() {
  const ArenaAsset& asset = Asset();
  // Set before subscribing, so that the call made at once by the subscription finds no gain.
  lastValue = StatOf(asset.requireStatId);
  UserData::Ins()->Subscribe(std::to_string(asset.requireStatId), {this, &UserArena::OnRequireUpdated},
                             /*notify=*/true);
  UserData::Ins()->Subscribe(std::to_string(asset.premiumStatId), {this, &UserArena::OnPremiumUpdated},
                             /*notify=*/true);
  // After the calls above, which have nothing new for the cloud.
  onUpdated.Connect(this, &UserArena::OnUpdated);
  onNewSeason.Connect(this, &UserArena::OnNewSeason);
  onLeagueRewardClaimed.Connect(this, &UserArena::OnLeagueRewardClaimed);
}

void UserArena::Fields(Archive& a) {
  a("season", season)("nextSeasonTime", nextSeasonTime)("leagueReward", leagueReward)("layerId", layerId);
  a("paidPremium", paidPremium)("level", level)("exp", exp)("claims", claims)("premiumClaims", premiumClaims);
  a("lastValue", lastValue);
  remotedata::ReadLeniently(a, "claimedBy", claimedBy);
  remotedata::ReadLeniently(a, "premiumClaimedBy", premiumClaimedBy);
  remotedata::ReadLeniently(a, "leagueClaimedBy", leagueClaimedBy);
  remotedata::ReadLeniently(a, "finalClaimedBy", finalClaimedBy);
  remotedata::ReadLeniently(a, "paidClaims", paidClaims);
}

// What the screens read

int UserArena::RequireOf(int levelNumber) {
  const ArenaAsset& asset = Asset();
  if (const auto entry = asset.FindLevel(levelNumber)) return entry->requireValue;
  return asset.finalLevel ? asset.finalLevel->requireValue : 0;
}

std::string UserArena::RequireDescription() const { return Format(Asset().requireDescription, Require()); }

// Each final claim takes the level one further past the last, so an equality test would fail after
// the first.
bool UserArena::IsMaxLevel() const { return level >= Asset().MaxLevel(); }

bool UserArena::CanClaimFinalReward() const {
  const auto& finalLevel = Asset().finalLevel;
  return finalLevel && Running() && IsMaxLevel() && exp >= finalLevel->requireValue;
}

double UserArena::LastSeconds() const { return nextSeasonTime.SecondsSince(Calendar::Now()); }

// Seasons

Task<> UserArena::UpdateSeason() {
  if (!GlobalConfig::SyncArena()) {
    if (nextSeasonTime > Calendar::Now()) co_return;
    // However many seasons have passed while the game was closed, one begins.
    ++season;
    nextSeasonTime = Calendar::Today().AddDays(Asset().seasonDuration);
    UpdateNewSeason();
    co_return;
  }

  std::optional<ArenaInfo> info;
  try {
    info = co_await SyncArena::GetArena();
  } catch (const std::exception& error) {
    Log::Warning("UserArena.UpdateSeason: the season is unknown, and stays as it is: {}", error.what());
    co_return;
  }
  if (!info) co_return;
  // The season goes on, and only its end may have moved.
  if (info->season == season) {
    nextSeasonTime = info->nextSeasonTime;
    DirtyAndNotify();
    co_return;
  }
  if (season != 0) {
    // The league the player holds as the old season closes. It replaces a league reward still
    // unclaimed; season 0 means that none was played, so nothing is due.
    const auto league = Asset().FindLeagueByStatValue(StatOf(Asset().leagueStatId));
    leagueReward = league ? league->league : kNoId;
  } else {
    leagueReward = kNoId;
  }
  season = info->season;
  nextSeasonTime = info->nextSeasonTime;
  UpdateNewSeason();
}

void UserArena::UpdateNewSeason() {
  const ArenaAsset& asset = Asset();
  const auto layer = asset.GetActiveLayer();
  layerId = layer ? layer->id : kNoId;

  level = 1;
  exp = 0;
  lastValue = 0;
  paidPremium = false;
  claims.clear();
  premiumClaims.clear();
  claimedBy.clear();
  premiumClaimedBy.clear();
  leagueClaimedBy.clear();
  finalClaimedBy.clear();
  // The cached rewards belong to the old season's layer.
  cachedRewards.clear();
  cachedPremiumRewards.clear();

  // The stats come after the fields, because the handlers below listen to them: with `lastValue`
  // at 0 they find no gain, and with the stat at 0 no premium.
  ResetStat(asset.premiumStatId);
  ResetStat(asset.requireStatId);
  DirtyAndNotify();
  onNewSeason.Raise();
}

// Experience and premium

void UserArena::OnRequireUpdated(BaseUserData&) {
  if (!Running()) return;
  const ArenaAsset& asset = Asset();
  const int value = StatOf(asset.requireStatId);
  // Only a rise counts: from 100 to 130 adds 30. A fall to 80 adds nothing but becomes the new
  // base, so 90 then adds 10.
  exp += std::max(0, value - lastValue);
  lastValue = value;

  // One gain can pass several levels. At level 1 with 250 experience and costs of 100 each, levels
  // 1 and 2 become claimable and the player stands at level 3 with 50. At the last level the
  // experience piles up towards the final reward instead.
  while (!IsMaxLevel()) {
    const int require = Require();
    if (exp < require) break;
    AddCanClaim(level, false);
    if (paidPremium) AddCanClaim(level, true);
    exp -= require;
    ++level;
  }
  Changed();
}

void UserArena::OnPremiumUpdated(BaseUserData&) {
  // The `paidPremium` test lets the loop below run once a season; a second run would put premium
  // rewards already claimed back on the list.
  if (paidPremium || StatOf(Asset().premiumStatId) != 1) return;
  paidPremium = true;
  // Also the levels whose free reward has been claimed.
  for (int passed = 1; passed < level; ++passed) AddCanClaim(passed, true);
  Changed();
}

void UserArena::Changed() {
  DirtyAndNotify();
  onUpdated.Raise();
}

// Rewards

std::shared_ptr<RewardDetail> UserArena::GetReward(const BattlePassLevel& battlePassLevel, bool premium) {
  auto& cache = premium ? cachedPremiumRewards : cachedRewards;
  // A null reward is cached too, so finding the key is what counts, not the value.
  if (const auto cached = cache.find(battlePassLevel.level); cached != cache.end()) return cached->second;

  const ArenaAsset& asset = Asset();
  const auto entry = asset.FindLevel(battlePassLevel.level);
  if (!entry) return nullptr;
  std::shared_ptr<RewardDetail> reward = premium ? entry->premiumReward : entry->reward;
  if (const auto layer = asset.GetLayerById(layerId)) {
    // The layer's entry replaces the catalogue's reward outright, even with null.
    if (const auto override = asset.GetLevelLayer(layer, entry->level)) {
      reward = premium ? override->premiumReward : override->reward;
    }
  }
  return cache[entry->level] = reward;
}

bool UserArena::CanClaimReward(int levelNumber, bool premium) const {
  return ArrayExt::Contains(premium ? premiumClaims : claims, levelNumber);
}

void UserArena::AddCanClaim(int levelNumber, bool premium) {
  std::vector<int>& list = premium ? premiumClaims : claims;
  if (!ArrayExt::Contains(list, levelNumber)) list.push_back(levelNumber);
}

void UserArena::ClaimReward(int levelNumber, bool premium) {
  // Taking the level off the list is also the test that it was there, so a repeated claim pays
  // nothing.
  if (std::erase(premium ? premiumClaims : claims, levelNumber) == 0) return;
  const auto entry = Asset().FindLevel(levelNumber);
  LocalData::SaveTogether([&] {
    // Marks this document as changed inside the joint save, so that the claim is written along
    // with its payment.
    dirty = true;
    const ClaimCounts counting;
    const std::string path = ClaimantPath(levelNumber, premium);
    // An empty answer leaves the known claimant as it is.
    if (std::string by = paidClaims.Make(path); !by.empty()) {
      (premium ? premiumClaimedBy : claimedBy)[levelNumber] = std::move(by);
    }
    if (entry) paidClaims.Pay(path, counting.With(Payment::Of(Grant(GetReward(*entry, premium)))));
  });
  Changed();
}

void UserArena::ClaimFinalReward() {
  if (!CanClaimFinalReward()) return;
  LocalData::SaveTogether([&] {
    dirty = true;
    const ClaimCounts counting;
    exp = 0;
    // The level past the last numbers the final rewards: with 30 levels, the first claim goes from
    // 30 to 31 and gets number 1.
    ++level;
    // One that another device made first is known here by its claimant, though this device gave back its own.
    int final = level - Asset().MaxLevel();
    // If numbers 1 and 2 are already known, this claim becomes 3 even when the level alone gives
    // 1, so no known claimant is overwritten.
    for (const auto& [known, by] : finalClaimedBy) final = std::max(final, known + 1);
    const std::string path = FinalClaimantPath(final);
    if (std::string by = paidClaims.Make(path); !by.empty()) finalClaimedBy[final] = std::move(by);
    // `finalLevel` is not null here, as `CanClaimFinalReward` has checked it.
    Payment paid = counting.With(Payment::Of(Grant(Asset().finalLevel->reward)));
    // The level step that it took.
    paid.points = 1;
    paidClaims.Pay(path, paid);
  });
  Changed();
}

void UserArena::ClaimLeagueReward() {
  if (!CanClaimLeagueReward()) return;
  // A league that the catalogue lacks leaves the reward waiting, and the signal is not raised.
  if (const auto league = Asset().FindLeague(leagueReward)) {
    LocalData::SaveTogether([&] {
      dirty = true;
      // Cleared before the grant; `league` still holds the entry whose reward is paid below.
      leagueReward = kNoId;
      const ClaimCounts counting;
      leagueClaimedBy = paidClaims.Make(std::string(kLeagueClaimant));
      paidClaims.Pay(std::string(kLeagueClaimant), counting.With(Payment::Of(Grant(league->reward))));
    });
    onLeagueRewardClaimed.Raise();
  }
  DirtyAndNotify();
}

}  // namespace kivra
