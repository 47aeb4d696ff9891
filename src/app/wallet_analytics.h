#pragma once

#include "playerdata/currency_reporter.h"

namespace app {

/// Carries the wallet's reports up to analytics.
class WalletAnalytics final : public kivra::CurrencyReporter {
 public:
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void Earned(const Change& change) override;
  void Spent(const Change& change) override;
};

}  // namespace app
