#pragma once

#include <string>

#include "engine/base/signal.h"
#include "engine/data/json.h"
#include "engine/scene/component.h"

namespace sdk {

using AttributionValues = engine::OrderedMap<std::string, std::string>;

/// Which advertising SDK reported a revenue.
enum class MediationNetwork { Mediation, SecondMediation, MobileAds };

struct AdRevenue {
  /// The source that served the advertisement.
  std::string monetizationNetwork;
  MediationNetwork mediationNetwork = MediationNetwork::Mediation;
  std::string currency;
  double revenue = 0;
};

struct DeepLinkResult {
  enum class Status { Found, NotFound, Error };

  Status status = Status::NotFound;
  /// The application was installed through the link.
  bool deferred = false;
  engine::Json::Map parameters;
};

/// The attribution SDK's place in the scene, where its answers arrive. Data is JSON text.
class ConversionListener : public engine::Component {
 public:
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
  virtual void onInviteLinkGenerated(const std::string& link) = 0;
  virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
  virtual void onOpenStoreLinkGenerated(const std::string& link) = 0;
};

/// Attributes store purchases without the game's help.
struct PurchaseConnector {
  enum class Store { GooglePlay };

  Store store = Store::GooglePlay;
  bool sandbox = false;
  bool logSubscriptions = false;
  bool logInAppPurchases = false;
  engine::Callback<const std::string&> onValidationInfo;
  engine::Callback<const std::string&> onValidationError;
};

/// The SDK that tells where players come from and what they are worth.
class Attribution {
 public:
  struct Settings {
    std::string developerKey;
    std::string iosAppId;
    engine::Ref<ConversionListener> listener;
    /// Read the player's consent from the consent framework.
    bool collectTcfData = false;
    bool debug = false;
    std::string customerUserId;
  };

  virtual ~Attribution() = default;

  engine::Signal<const DeepLinkResult&> onDeepLink;

  virtual void SetUp(Settings settings) = 0;
  virtual void ObserveTransactions(PurchaseConnector connector) = 0;
  virtual void Start() = 0;

  virtual void SendEvent(const std::string& name, const AttributionValues& values) = 0;
  virtual void LogAdRevenue(const AdRevenue& revenue, const AttributionValues& additionalParameters) = 0;
  /// The messaging token by which the SDK notices an uninstall.
  virtual void SetUninstallToken(const std::string& token) = 0;
  /// Empty when it is not known.
  virtual std::string InstallId() = 0;
  /// The SDK's own log, which is silent outside debug mode.
  virtual void Log(const std::string& tag, const std::string& text) = 0;
};

}  // namespace sdk
