#pragma once

#include <cstdint>
#include <string>

namespace kivra {

/// Where the wallet reports to analytics. It reports nothing until one is installed with `Provide<CurrencyReporter>`.
class CurrencyReporter {
 public:
  struct Change {
    /// Never negative.
    std::int64_t amount = 0;
    std::string currencyName;
    std::string source;
    std::string sourceContent;
  };

  virtual ~CurrencyReporter() = default;

  /// A user property of the cloud backend's analytics.
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  /// The event "earn_virtual_currency".
  virtual void Earned(const Change& change) = 0;
  /// The event "spend_virtual_currency".
  virtual void Spent(const Change& change) = 0;
};

}  // namespace kivra
