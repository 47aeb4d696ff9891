#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "playerdata/currency.h"
#include "playerdata/user_currency.h"

/// Reaches one currency of the wallet without a look-up by name each time. `Self::kName` says which.
template <class Self>
class NamedCurrency {
 public:
  /// Throws when the content lacks the currency.
  static kivra::Currency& Currency() {
    Cache& cache = Service<Cache>();
    if (!cache.currency) {
      cache.currency = kivra::UserCurrency::Get(Self::kName);
      kivra::UserCurrency::Ins()->OnDelete.Connect(&cache, &Cache::OnUserCurrencyDeleted);
    }
    return *Ref<kivra::Currency>(cache.currency.get());
  }

  static double Value() { return Currency().Value(); }
  static void SetValue(double value) { Currency().SetValue(value); }
  /// `save` writes the wallet at once.
  static void AddValue(double value, bool save) { Currency().AddValue(value, save); }
  static void AddValue(double value, const std::string& source, const std::string& sourceContent, bool save) {
    Currency().AddValue(value, save, source, sourceContent);
  }

  // A new listener is notified at once.
  static void Subscribe(const ObserverRef& observer, bool first) { Currency().Subscribe(observer, first); }
  static void Subscribe(const kivra::BaseUserData::Handler& handler) { Currency().Subscribe(handler); }
  /// From every currency.
  static void Unsubscribe(const ObserverRef& observer) { Currency().Unsubscribe(observer); }
  static void Unsubscribe(const kivra::BaseUserData::Handler& handler) { Currency().Unsubscribe(handler); }

 private:
  struct Cache : Object {
    std::shared_ptr<kivra::Currency> currency;

    void OnUserCurrencyDeleted() { currency = nullptr; }
  };
};

struct Cash : NamedCurrency<Cash> {
  static constexpr std::string_view kName = "Cash";
};

struct Coin : NamedCurrency<Coin> {
  static constexpr std::string_view kName = "Coin";
};

struct Money : NamedCurrency<Money> {
  static constexpr std::string_view kName = "Money";
};
