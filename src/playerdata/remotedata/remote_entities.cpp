#include "playerdata/remotedata/remote_entities.h"

#include "playerdata/remotedata/map_converters.h"
#include "playerdata/remotedata/own_records.h"

namespace kivra::remotedata {
namespace {

/// The number of a record's period, which older builds neither write nor read: it is written only once it is past the
/// first, so that a record of the first period is what they wrote, and one of another form reads as the first.
void PeriodField(Archive& a, int& period) {
  if (a.IsReading() || period != 0) ReadLeniently(a, "Period", period);
}

}  // namespace

// The earliest date means "never set" in every time zone.
Timestamp Timestamp::FromLocal(DateTime local) {
  Timestamp timestamp;
  if (local != DateTime()) timestamp.utc = Calendar::ToUtc(local);
  return timestamp;
}

DateTime Timestamp::ToLocal() const { return utc == DateTime() ? utc : Calendar::ToLocal(utc); }

void RemoteArena::Fields(Archive& a) {
  a("Season", Season)("LeagueClaim", LeagueClaim)("Premium", Premium)("Level", Level)("Exp", Exp);
  a("NextRefreshTime", NextRefreshTime)("Claims", Claims)("PremiumClaims", PremiumClaims);
  a("ClaimedBy", ClaimedBy)("PremiumClaimedBy", PremiumClaimedBy)("LeagueClaimedBy", LeagueClaimedBy);
  // Older builds neither write nor read it.
  if (a.IsReading() || !FinalClaimedBy.empty()) ReadLeniently(a, "FinalClaimedBy", FinalClaimedBy);
}

void RemoteShopItem::Fields(Archive& a) { a("Id", Id)("Quantity", Quantity)("ContentId", ContentId); }

void RemoteShop::Fields(Archive& a) {
  a("Id", Id)("NextRefreshTime", NextRefreshTime)("ShopItems", ShopItems)("LayerId", LayerId);
}

void RewardOnlineRewardData::Fields(Archive& a) {
  a("Id", Id)("RewardId", RewardId)("Claimed", Claimed)("ClaimedBy", ClaimedBy);
}

void RemoteOnlineReward::Fields(Archive& a) {
  a("LayerId", LayerId)("NextRefreshTime", NextRefreshTime)("Datas", Datas)("DurationTime", DurationTime);
}

void RemoteProgressGroup::Fields(Archive& a) {
  a("Id", Id)("PremiumUnlocked", PremiumUnlocked)("CanClaims", CanClaims)("Claimeds", Claimeds);
  a("PremiumCanClaims", PremiumCanClaims)("PremiumClaimeds", PremiumClaimeds);
  a("ClaimedBy", ClaimedBy)("PremiumClaimedBy", PremiumClaimedBy);
  PeriodField(a, Period);
}

void RemoteQuest::Fields(Archive& a) { a("Id", Id)("Claimed", Claimed)("Progress", Progress)("ClaimedBy", ClaimedBy); }

void RemoteQuestGroup::Fields(Archive& a) {
  a("Id", Id)("Completed", Completed)("Point", Point)("LayerId", LayerId)("NextRefreshTime", NextRefreshTime);
  a("PointClaimeds", PointClaimeds)("RemovedQuests", RemovedQuests)("Quests", Quests)("Removed", Removed);
  PeriodField(a, Period);
  // Older builds neither write nor read it.
  if (a.IsReading() || !PointClaimedBy.empty()) ReadLeniently(a, "PointClaimedBy", PointClaimedBy);
}

// An amount is never negative on the device, so a negative one in the cloud is no amount at all.
void RemoteItem::Fields(Archive& a) {
  a("Id", Id)("DetailId", DetailId).RequiredWithin("Amount", Amount, std::int64_t{0}, INT64_MAX);
  a("Locked", Locked);
  ConvertedField<StringIntMapConverter>(a, "Stats", Stats);
}

void RemoteChestKey::Fields(Archive& a) { a("ChestId", ChestId).RequiredWithin("Amount", Amount, 0, INT_MAX); }

void RemoteInStorePackage::Fields(Archive& a) {
  a("Id", Id)("Active", Active)("Quantity", Quantity)("PurchaseCount", PurchaseCount);
  a("PromotionEndTime", PromotionEndTime);
}

void RemoteStore::Fields(Archive& a) {
  a("Id", Id)("LayerId", LayerId)("NextRefreshTime", NextRefreshTime)("Packages", Packages);
}

}  // namespace kivra::remotedata
