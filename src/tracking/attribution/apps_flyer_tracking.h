#pragma once

#include <string>
#include <string_view>

#include "core/singleton.h"
#include "sdk/attribution/attribution.h"
#include "tracking/attribution/link_parameters.h"
#include "tracking/tracking_config.h"

namespace kivra {

/// Hears the attribution SDK's conversion and attribution answers, and logs them.
class AppsFlyerHandler final : public sdk::ConversionListener {
 public:
  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;
  void onInviteLinkGenerated(const std::string& link) override;
  void onInviteLinkGeneratedFailure(const std::string& error) override;
  void onOpenStoreLinkGenerated(const std::string& link) override;
};

/// The front of the attribution SDK: starts it, logs advertising revenue, and turns every kind of link into one event.
class AppsFlyerTracking : public SingletonMono<AppsFlyerTracking> {
 public:
  using Text = const std::string&;

  inline static AppLocal<tracking::AppFlyerConfig> AppFlyerConfig;
  /// Just before the SDK is started.
  inline static AppLocal<Signal<>> OnPreStart;
  inline static AppLocal<Signal<const LinkParameters&>> OnDeepLinkResolved;
  /// The SDK found no link, or failed.
  inline static AppLocal<Signal<>> OnDeepLinkEmpty;
  /// A revenue of the mobile ads SDK was logged.
  inline static AppLocal<Signal<const sdk::AdRevenue&, const sdk::AttributionValues&>> OnTrackRevenue;

  /// The SDK's developer key.
  static Text AppToken() { return AppFlyerConfig->androidKey; }

  static void Init();
  /// Reports the link that started the application, and from now on those that bring it forward.
  static void RegisterDirectDeepLink();
  static void OnDeepLink(const sdk::DeepLinkResult& args);
  static LinkParameters ParseQueryString(std::string_view url) { return LinkParameters::Parse(url); }

  static void OnAdRevenueMax(Text monetizationNetwork, double eventRevenue, Text revenueCurrency, Text adFormat);
  static void OnAdRevenueIronSource(Text monetizationNetwork, double eventRevenue, Text revenueCurrency, Text adFormat);
  static void OnAdRevenueAdmob(Text monetizationNetwork, double eventRevenue, Text revenueCurrency, Text adFormat);

  virtual void didReceivePurchaseRevenueValidationInfo(Text validationInfo);
  virtual void didReceivePurchaseRevenueError(Text error);

  void OnAppLink(Text url) override;

 private:
  void StartSdk();

  bool listensForLinks = false;
};

}  // namespace kivra
