#pragma once

#include <optional>
#include <string>

#include "local/journal.h"
#include "sdk/attribution/attribution.h"

namespace local {

/// Stands in for the attribution SDK. Like the real one it drops what it gets before it is started.
class LocalAttribution final : public sdk::Attribution, public Object {
 public:
  static constexpr const char* kAdRevenueEntry = "ad_revenue";

  /// The events, and advertising revenue under `kAdRevenueEntry`.
  Journal events{"attribution", {"jwt"}};
  /// Raised in the frame after the start. A plain launch has none.
  std::optional<sdk::DeepLinkResult> deepLinkAnswer;
  /// Stays the same from run to run.
  std::string installId;

  // What the game has handed over.
  Settings settings;
  sdk::PurchaseConnector purchaseConnector;
  std::string uninstallToken;
  bool started = false;

  LocalAttribution();

  void SetUp(Settings given) override { settings = std::move(given); }
  void ObserveTransactions(sdk::PurchaseConnector connector) override { purchaseConnector = std::move(connector); }
  void Start() override;
  void SendEvent(const std::string& name, const sdk::AttributionValues& values) override;
  void LogAdRevenue(const sdk::AdRevenue& revenue, const sdk::AttributionValues& additionalParameters) override;
  void SetUninstallToken(const std::string& token) override { uninstallToken = token; }
  std::string InstallId() override { return installId; }
  void Log(const std::string& tag, const std::string& text) override;

 private:
  Task<> AnswerStart();
};

}  // namespace local
