/*
 * Holds the player's balances and keeps them in step with the cloud document. Loading adds a
 * record for each new currency and connects the change signals, so that a raised change queues the
 * new balance for upload. Growth over time is queued separately, tagged with the deadline it grew
 * from, and the marks stored for it tell whether a deadline has been used already. When the cloud
 * document is synced, each stored balance is merged with the device's own, using what this device
 * last saw there.
 */
#include "playerdata/user_currency.h"

#include <charconv>

#include "definitions/game/game_definition_asset.h"
#include "sdk/cloud/document_values.h"

namespace kivra {

void UserCurrency::OnLoad() {
  for (const auto& definition : GameDefinitionAsset::Require().currencies) {
    // A record that was loaded keeps its balance; only currencies new to the content get one and
    // mark the document dirty.
    if (idMaps.contains(definition->id)) continue;
    idMaps[definition->id] = std::make_shared<Currency>(*definition);
    dirty = true;
  }
  // The index by name is not saved, so it is rebuilt on each load, after the loop above has added
  // the new records. Currencies without a definition are left out, so a lookup by name gives null
  // for them.
  for (const auto& currency : Currencies()) stringMaps[currency->Name()] = currency;

  OnCurrencyUsed.Connect(this, &UserCurrency::QueueBalance);
  OnCurrencyAdded.Connect(this, &UserCurrency::QueueBalance);
}

// A record may outlast its definition; such a currency is answered as null, like an unknown id.
std::shared_ptr<Currency> UserCurrency::Find(int id) const {
  const auto currency = idMaps.ValueOr(id);
  return currency && currency->Definition() ? currency : nullptr;
}

Records<Currency> UserCurrency::Currencies() const {
  return ListExt::FindAll(idMaps.Values(), [](const auto& currency) { return currency->Definition() != nullptr; });
}

Records<Currency> UserCurrency::GrowableCurrencies() const {
  return ListExt::FindAll(Currencies(), &Currency::GrowOverTime);
}

void UserCurrency::UpdateLogin() {
  for (const auto& currency : GrowableCurrencies()) currency->UpdateLogin();
}

void UserCurrency::QueueBalance(Currency& currency) {
  const auto remote = RemoteData();
  if (!remote || !currency.Definition()->sync) return;
  remotedata::Meaning meaning = remotedata::Meaning::Change();
  // A growing currency's change also carries the time at which it was made, under its id in the
  // unused field, so that it can be set against the deadline of a growth.
  if (currency.GrowOverTime()) {
    meaning = std::move(meaning).MadeAt(fmt::format("{}.{}", kUnusedField, currency.Id()),
                                        Archive::Write(remotedata::Timestamp::FromLocal(Calendar::Now())));
  }
  remote->AddRequest(std::move(meaning), "Currencies", currency.Id(), currency.Value());
}

void UserCurrency::QueueGrowth(Currency& currency, DateTime from, double grew, double due, double then) {
  const auto remote = RemoteData();
  if (!remote || !currency.Definition()->sync) return;
  remote->AddRequest(remotedata::Meaning::Growth(fmt::format("{}.{}", kGrownField, currency.Id()),
                                                 fmt::format("{}.{}", kUnusedField, currency.Id()),
                                                 Archive::Write(remotedata::Timestamp::FromLocal(from)), grew, due,
                                                 currency.GrowMaxValue(), then),
                     "Currencies", currency.Id(), currency.Value());
}

bool UserCurrency::GrownFrom(const Currency& currency, DateTime from) const {
  const auto remote = RemoteData();
  if (!remote || !currency.Definition()->sync) return false;
  const Json& mark = sdk::FieldAt(remote->Stored(), fmt::format("{}.{}", kGrownField, currency.Id()));
  const Json deadline = Archive::Write(remotedata::Timestamp::FromLocal(from));
  // An equal mark counts as grown: growth from 12:00 is done if the mark says 12:00 or later, and
  // not if it says 11:00. A missing mark is no timestamp and gives false.
  return mark.GetKind() == Json::Kind::Timestamp && mark.AsTimestamp() >= deadline.AsTimestamp();
}

bool UserCurrency::GrownBelowTheCap(const Currency& currency, DateTime from) const {
  // Must come first: it is true only when there is remote data, which the next line uses without a
  // check.
  if (!GrownFrom(currency, from)) return false;
  const Json& balance = sdk::FieldAt(RemoteData()->Stored(), fmt::format("Currencies.{}", currency.Id()));
  return balance.IsNumber() && balance.AsDouble() < currency.GrowMaxValue();
}

void UserCurrency::TakeGrowth(const std::string& path, double change) {
  constexpr std::string_view kField = "Currencies.";
  if (!path.starts_with(kField)) return;
  int id = 0;
  const std::string_view key = std::string_view(path).substr(kField.size());
  // The whole rest of the path must be a number: "Currencies.12" gives 12, while "Currencies.12x"
  // is ignored.
  if (std::from_chars(key.data(), key.data() + key.size(), id).ptr != key.data() + key.size()) return;
  // The difference is added to the present balance instead of replacing it, so 100 with a change
  // of -30 becomes 70.
  if (const auto currency = Find(id)) currency->Restore(currency->Value() + change);
}

void UserCurrency::OnRemoteDataSync(remotedata::FirestoreUserData& remote) {
  // A document without the balances map is treated as a new one, and the device's balances fill
  // it.
  if (!remote.Currencies) return OnRemoteDataCreated(remote);
  remote.TrackSums("Currencies", seen);
  remote.onGrowthTaken.Connect(this, &UserCurrency::TakeGrowth);
  for (const auto& currency : Currencies()) {
    // A currency that is not synced keeps the device's balance, whatever the document holds.
    if (!currency->Definition()->sync) continue;
    const std::string key = std::to_string(currency->Id());
    const double* stored = remote.Currencies->Find(key);
    // What the map lacks is sent, such as the balances of a document whose first upload never arrived.
    currency->Restore(remote.MergeSum(seen, "Currencies." + key, stored ? std::optional(*stored) : std::nullopt,
                                      currency->Value(), {.highest = currency->MaxValue()}));
  }
}

void UserCurrency::OnRemoteDataCreated(remotedata::FirestoreUserData& remote) {
  remote.TrackSums("Currencies", seen);
  remote.onGrowthTaken.Connect(this, &UserCurrency::TakeGrowth);
  remotedata::FirestoreUserData::Numbers balances;
  // Goes through `idMaps` rather than `Currencies()`, so balances of currencies that have left the
  // content are uploaded as well.
  for (const auto& [id, currency] : idMaps) balances[std::to_string(id)] = currency->Value();
  remote.AddRequests(remotedata::Meaning::Value(), "Currencies", remote.Currencies.emplace(balances));
}

}  // namespace kivra
