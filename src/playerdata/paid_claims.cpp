/*
 * Tracks what a reward claim gave on this device until the cloud's record shows which run claimed
 * it first, and reverses the payment if another run did. `Make` must come first, because `Pay`
 * adds only to a claim already noted at that path. `Settle` later compares each noted claim with
 * the stored claimant, and `SettleAndTakeBack` turns the beaten ones into negative changes to
 * currencies, items, chest keys and stats. Quest counts reach a payment by another way: a
 * `ClaimCounts` open during the claim gathers them, and `With` merges them in.
 */
#include "playerdata/paid_claims.h"

#include "core/config/global_config.h"
#include "definitions/catalogues/chest_asset.h"
#include "definitions/properties/user_property_asset.h"
#include "playerdata/consumed_rewards.h"
#include "playerdata/currency.h"
#include "playerdata/item.h"
#include "playerdata/local_data.h"
#include "playerdata/remotedata/base_firestore_data.h"
#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/remotedata/own_records.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"
#include "sdk/cloud/document_values.h"

namespace kivra {

using remotedata::ReadLeniently;

namespace {

/// Innermost last.
AppLocal<std::vector<ClaimCounts*>> openCounts;
AppLocal<bool> takingBack;

/// The cloud copy adds up what each device adds to it.
bool IsAmount(int statId) {
  const auto definition = UserPropertyAsset::Require().FindStat(statId);
  // An id without a definition is no amount, so its gain is left out of the payment.
  return definition && definition->amount;
}

}  // namespace

Payment Payment::Of(const ConsumedRewards* granted) {
  Payment payment;
  if (!granted) return payment;
  for (const auto& entry : granted->list) {
    // Entries with the same id add up: gains of 50 and 30 in one currency are kept as 80. An entry
    // whose target pointer is null matches no branch and adds nothing.
    if (const auto* gain = dynamic_cast<const CurrencyConsumedReward*>(entry.get()); gain && gain->Currency) {
      payment.currencies[gain->Currency->Id()] += gain->Amount;
    } else if (const auto* item = dynamic_cast<const ItemConsumedReward*>(entry.get()); item && item->Item) {
      payment.items[item->Item->Id()] += item->Amount;
    } else if (const auto* key = dynamic_cast<const ChestKeyConsumedReward*>(entry.get()); key && key->Chest) {
      payment.chestKeys[key->Chest->id] += key->Amount;
    } else if (const auto* stat = dynamic_cast<const StatConsumedReward*>(entry.get());
               stat && stat->Added != 0 && IsAmount(stat->StatId)) {
      payment.stats[stat->StatId] += stat->Added;
    }
  }
  return payment;
}

void Payment::TakeBack() const {
  // Only the call that raised the flag lowers it, so a take-back nested in another leaves it set
  // for the outer one.
  const bool outer = !std::exchange(*takingBack, true);
  for (const auto& [currencyId, amount] : currencies) {
    if (const auto currency = UserCurrency::Get(currencyId)) currency->AddValue(-amount);
  }
  for (const auto& [itemId, amount] : items) {
    if (const auto item = UserInventory::Find(itemId)) item->AddAmount(-amount);
  }
  for (const auto& [chestId, amount] : chestKeys) {
    if (const auto key = UserInventory::FindChestKey(chestId)) key->AddAmount(-amount);
  }
  for (const auto& [statId, amount] : stats) {
    UserData::AddStat(statId, StatValue(static_cast<float>(-amount)).ConvertedTo(UserData::Stat(statId).Type()));
  }
  // Raised while the flag is still set, so handlers that ask `TakingBack` get true.
  if (!counts.empty()) ClaimCounts::onTakenBack->Raise(counts);
  if (outer) *takingBack = false;
  if (!currencies.empty()) UserCurrency::Ins()->Save();
  if (!items.empty() || !chestKeys.empty()) UserInventory::Ins()->Save();
  if (!stats.empty()) UserData::Ins()->Save();
}

void Payment::Fields(Archive& a) {
  ReadLeniently(a, "currencies", currencies);
  ReadLeniently(a, "items", items);
  ReadLeniently(a, "chestKeys", chestKeys);
  ReadLeniently(a, "stats", stats);
  ReadLeniently(a, "counts", counts);
  ReadLeniently(a, "points", points);
}

ClaimCounts::ClaimCounts() { openCounts->push_back(this); }

// Erases by address instead of popping the last, so the list stays right even if instances are not
// destroyed in reverse order.
ClaimCounts::~ClaimCounts() { std::erase(*openCounts, this); }

Payment ClaimCounts::With(Payment paid) const {
  // Adds to counts already in `paid`: 1 there and 2 gathered here for the same quest make 3.
  for (const auto& [questId, count] : counted) paid.counts[questId] += count;
  return paid;
}

void ClaimCounts::Note(int questId, std::int64_t count) {
  if (!openCounts->empty() && count != 0) openCounts->back()->counted[questId] += count;
}

bool ClaimCounts::TakingBack() { return *takingBack; }

std::string PaidClaims::Make(std::string path) {
  const Ref<remotedata::CloudOutbox> outbox = remotedata::CloudOutbox::Ins();
  if (!GlobalConfig::StoreRemoteData() || !outbox) return {};
  std::string by = outbox->Writer();
  // Replaces a claim still noted at this path, along with what it had paid.
  unsettled[std::move(path)] = {by, {}};
  return by;
}

void PaidClaims::Pay(const std::string& path, const Payment& paid) {
  Claim* claim = unsettled.Find(path);
  // Nothing is noted when `Make` answered empty or the claim has settled; the payment then stands
  // without a record.
  if (!claim) return;
  for (const auto& [id, amount] : paid.currencies) claim->paid.currencies[id] += amount;
  for (const auto& [id, amount] : paid.items) claim->paid.items[id] += amount;
  for (const auto& [id, amount] : paid.chestKeys) claim->paid.chestKeys[id] += amount;
  for (const auto& [id, amount] : paid.stats) claim->paid.stats[id] += amount;
  for (const auto& [id, count] : paid.counts) claim->paid.counts[id] += count;
  claim->paid.points += paid.points;
}

std::vector<PaidClaims::Beaten> PaidClaims::Settle(const remotedata::BaseFirestoreData& remote) {
  std::vector<Beaten> beaten;
  std::vector<std::string> settled;
  for (const auto& [path, claim] : unsettled) {
    const Json& claimant = sdk::FieldAt(remote.Stored(), path);
    const bool named = claimant.IsString() && !claimant.AsString().empty();
    // The claimant may still be on its way, so the claim waits for a later call.
    if (!named && remote.Sends(path) && !claim.by.empty()) continue;
    // Nothing tells whose a claim is that names no run: it stays paid.
    if (named && !claim.by.empty() && claimant.AsString() != claim.by) {
      beaten.push_back({path, claimant.AsString(), claim.paid});
    }
    // Collected first, since erasing here would disturb the map being looped over.
    settled.push_back(path);
  }
  for (const std::string& path : settled) unsettled.erase(path);
  return beaten;
}

void PaidClaims::SettleAndTakeBack(const remotedata::BaseFirestoreData* remote,
                                   const std::function<void(const Beaten&)>& noteWinner,
                                   const std::function<void()>& save) {
  const std::size_t before = unsettled.size();
  if (!remote || before == 0) return;
  const std::vector<Beaten> beaten = Settle(*remote);
  // `Settle` only removes claims, so an equal size means none settled and nothing needs saving.
  // With three claims, one won, one beaten and one waiting, the size drops from 3 to 1.
  if (unsettled.size() == before) return;
  LocalData::SaveTogether([&] {
    for (const Beaten& claim : beaten) {
      // The claim stands, as the other device's: only what it paid here goes.
      Log::Info("{} was claimed on another device first, so what it paid here is taken back", claim.path);
      claim.paid.TakeBack();
      noteWinner(claim);
    }
    // Runs even when no claim was beaten, so that claims settled in this device's favour are also
    // dropped from the save.
    save();
  });
}

void PaidClaims::Claim::Fields(Archive& a) {
  // `by` is kept with the claim because a later run compares the store with the name the claim was
  // made under. A claim left without one settles as paid.
  ReadLeniently(a, "by", by);
  a("paid", paid);
}

void PaidClaims::Fields(Archive& a) { ReadLeniently(a, "unsettled", unsettled); }

}  // namespace kivra
