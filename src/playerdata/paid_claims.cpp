#include "playerdata/paid_claims.h"

#include "core/config/global_config.h"
#include "definitions/catalogues/chest_asset.h"
#include "playerdata/consumed_rewards.h"
#include "playerdata/currency.h"
#include "playerdata/item.h"
#include "playerdata/local_data.h"
#include "playerdata/remotedata/base_firestore_data.h"
#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/remotedata/own_records.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_inventory.h"
#include "sdk/cloud/document_values.h"

namespace kivra {

using remotedata::ReadLeniently;

Payment Payment::Of(const ConsumedRewards* granted) {
  Payment payment;
  if (!granted) return payment;
  for (const auto& entry : granted->list) {
    if (const auto* gain = dynamic_cast<const CurrencyConsumedReward*>(entry.get()); gain && gain->Currency) {
      payment.currencies[gain->Currency->Id()] += gain->Amount;
    } else if (const auto* item = dynamic_cast<const ItemConsumedReward*>(entry.get()); item && item->Item) {
      payment.items[item->Item->Id()] += item->Amount;
    } else if (const auto* key = dynamic_cast<const ChestKeyConsumedReward*>(entry.get()); key && key->Chest) {
      payment.chestKeys[key->Chest->id] += key->Amount;
    }
  }
  return payment;
}

void Payment::TakeBack() const {
  for (const auto& [currencyId, amount] : currencies) {
    if (const auto currency = UserCurrency::Get(currencyId)) currency->AddValue(-amount);
  }
  for (const auto& [itemId, amount] : items) {
    if (const auto item = UserInventory::Find(itemId)) item->AddAmount(-amount);
  }
  for (const auto& [chestId, amount] : chestKeys) {
    if (const auto key = UserInventory::FindChestKey(chestId)) key->AddAmount(-amount);
  }
  if (!currencies.empty()) UserCurrency::Ins()->Save();
  if (!items.empty() || !chestKeys.empty()) UserInventory::Ins()->Save();
}

void Payment::Fields(Archive& a) {
  ReadLeniently(a, "currencies", currencies);
  ReadLeniently(a, "items", items);
  ReadLeniently(a, "chestKeys", chestKeys);
  ReadLeniently(a, "points", points);
}

std::string PaidClaims::Make(std::string path) {
  const Ref<remotedata::CloudOutbox> outbox = remotedata::CloudOutbox::Ins();
  if (!GlobalConfig::StoreRemoteData() || !outbox) return {};
  std::string by = outbox->Writer();
  unsettled[std::move(path)] = {by, {}};
  return by;
}

void PaidClaims::Pay(const std::string& path, const Payment& paid) {
  Claim* claim = unsettled.Find(path);
  if (!claim) return;
  for (const auto& [id, amount] : paid.currencies) claim->paid.currencies[id] += amount;
  for (const auto& [id, amount] : paid.items) claim->paid.items[id] += amount;
  for (const auto& [id, amount] : paid.chestKeys) claim->paid.chestKeys[id] += amount;
  claim->paid.points += paid.points;
}

std::vector<PaidClaims::Beaten> PaidClaims::Settle(const remotedata::BaseFirestoreData& remote) {
  std::vector<Beaten> beaten;
  std::vector<std::string> settled;
  for (const auto& [path, claim] : unsettled) {
    const Json& claimant = sdk::FieldAt(remote.Stored(), path);
    const bool named = claimant.IsString() && !claimant.AsString().empty();
    if (!named && remote.Sends(path) && !claim.by.empty()) continue;
    // Nothing tells whose a claim is that names no run: it stays paid.
    if (named && !claim.by.empty() && claimant.AsString() != claim.by) {
      beaten.push_back({path, claimant.AsString(), claim.paid});
    }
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
  if (unsettled.size() == before) return;
  LocalData::SaveTogether([&] {
    for (const Beaten& claim : beaten) {
      // The claim stands, as the other device's: only what it paid here goes.
      Log::Info("{} was claimed on another device first, so what it paid here is taken back", claim.path);
      claim.paid.TakeBack();
      noteWinner(claim);
    }
    save();
  });
}

void PaidClaims::Claim::Fields(Archive& a) {
  ReadLeniently(a, "by", by);
  a("paid", paid);
}

void PaidClaims::Fields(Archive& a) { ReadLeniently(a, "unsettled", unsettled); }

}  // namespace kivra
