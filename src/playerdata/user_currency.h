#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "playerdata/currency.h"
#include "playerdata/remotedata/remotable_user_data.h"

namespace kivra {

/// The wallet: one record for each currency of the content.
class UserCurrency final : public remotedata::RemotableUserData<remotedata::FirestoreUserData> {
 public:
  static constexpr std::string_view kName = "UserCurrency";
  static Ref<UserCurrency> Ins() { return LocalData::Get<UserCurrency>(); }

  // After an `AddValue` that lowered, or raised, a balance.
  Signal<Currency&> OnCurrencyUsed;
  Signal<Currency&> OnCurrencyAdded;

  // Null for a currency that the content lacks.
  static std::shared_ptr<Currency> Get(std::string_view name) { return Ins()->stringMaps.ValueOr(name); }
  static std::shared_ptr<Currency> Get(int id) { return Ins()->Find(id); }

  Records<Currency> Currencies() const;
  Records<Currency> GrowableCurrencies() const;
  void UpdateLogin();

  void NotifyCurrencyUsed(Currency& currency) { OnCurrencyUsed.Raise(currency); }
  void NotifCurrencyAdded(Currency& currency) { OnCurrencyAdded.Raise(currency); }
  /// For the cloud copy, if there is one and the currency is synced: a change, made now.
  void QueueBalance(Currency& currency);
  /// The same for the growth from the account's deadline `from` of `due` (the steps that are due), of which the
  /// device's balance took `grew`: it counts once however many devices grow from that deadline, on top of what the
  /// store holds, up to the growth cap. `then` is what the balance has changed by since it grew, which comes after.
  void QueueGrowth(Currency& currency, DateTime from, double grew, double due, double then = 0);
  /// Whether the store, as this device last knew it, has grown the currency from the account's deadline `from`, or a
  /// later one, already.
  bool GrownFrom(const Currency& currency, DateTime from) const;
  /// The same, where the store still holds less than the cap: a spend that reached it later, which no running deadline
  /// grows back.
  bool GrownBelowTheCap(const Currency& currency, DateTime from) const;
  /// The field of the cloud document that holds, by currency, the latest deadline grown from.
  static constexpr std::string_view kGrownField = "Grown";
  /// The field that holds, by currency, the deadline of the latest growth and what it left unused of the steps due
  /// (`from`, `left`): a spend made before that deadline that reaches the store later draws on it first.
  static constexpr std::string_view kUnusedField = "Unused";

  void Fields(Archive& a) override { a("idMaps", idMaps)("cloudSeen", seen); }
  void OnRemoteDataSync(remotedata::FirestoreUserData& remote) override;
  void OnRemoteDataCreated(remotedata::FirestoreUserData& remote) override;

 private:
  /// Takes what the store holds of a balance once a growth's write arrived there, `change` from the device's own.
  void TakeGrowth(const std::string& path, double change);
  void OnLoad() override;
  std::shared_ptr<Currency> Find(int id) const;

  /// Also keeps the currencies that have left the content, in case they come back.
  OrderedMap<int, std::shared_ptr<Currency>> idMaps;
  OrderedMap<std::string, std::shared_ptr<Currency>> stringMaps;
  /// What this device last saw the cloud hold of each balance.
  remotedata::SeenSums seen{*this};
};

}  // namespace kivra
