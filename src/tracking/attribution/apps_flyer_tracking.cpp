/*
 * Starts the attribution SDK, passes advertising revenue to it and funnels links into shared
 * signals. Init loads the configuration first, since the key comes from it, then starts the SDK,
 * and only then lets in links that the application reports. Links arrive by two paths: direct ones
 * are taken from the application, deferred ones from the SDK.
 */
#include "tracking/attribution/apps_flyer_tracking.h"

#include "core/config/global_config.h"
#include "engine/app/application.h"
#include "playerdata/user_data.h"
#include "tracking/attribution/token_masking.h"
#include "tracking/tracking_constants.h"

namespace kivra {
namespace {

using sdk::MediationNetwork;

constexpr const char* kDirectLinkTag = "ProcessDirectDeepLink";
constexpr const char* kSdkLinkTag = "OnDeepLink";

// The text is shortened first, because links can carry an offer token. A 30-character token after
// "pocket_params=" appears as its first 20 characters and "...".
void SdkLog(const char* tag, std::string_view text) { Use<sdk::Attribution>().Log(tag, ShortenTokensIn(text)); }

/// Logs `revenue`, and returns the parameters that went with it.
sdk::AttributionValues LogAdRevenue(const sdk::AdRevenue& revenue, const std::string& adFormat) {
  // The ad format travels under the placement key.
  const sdk::AttributionValues parameters{{tracking::TrackingConstants::kPlacement, adFormat}};
  Use<sdk::Attribution>().LogAdRevenue(revenue, parameters);
  return parameters;
}

}  // namespace

void AppsFlyerHandler::onConversionDataSuccess(const std::string& conversionData) {
  SdkLog("didReceiveConversionData", conversionData);
}

void AppsFlyerHandler::onConversionDataFail(const std::string& error) {
  SdkLog("didReceiveConversionDataWithError", error);
}

void AppsFlyerHandler::onAppOpenAttribution(const std::string& attributionData) {
  SdkLog("onAppOpenAttribution", attributionData);
}

void AppsFlyerHandler::onAppOpenAttributionFailure(const std::string& error) {
  SdkLog("onAppOpenAttributionFailure", error);
}

void AppsFlyerHandler::onInviteLinkGenerated(const std::string& link) { SdkLog("onInviteLinkGenerated", link); }

void AppsFlyerHandler::onInviteLinkGeneratedFailure(const std::string& error) {
  SdkLog("onInviteLinkGeneratedFailure", error);
}

void AppsFlyerHandler::onOpenStoreLinkGenerated(const std::string& link) { SdkLog("onOpenStoreLinkGenerated", link); }

void AppsFlyerTracking::Init() {
  *AppFlyerConfig = tracking::TrackingConfig::Load().appFlyerConfig;
  // Without a key the SDK is not started and listensForLinks stays false, so OnAppLink ignores
  // what it is given.
  if (AppToken().empty()) {
    Log::Error("AppToken of AppsFlyer is empty!!");
    return;
  }
  Ins()->StartSdk();
  RegisterDirectDeepLink();
}

void AppsFlyerTracking::StartSdk() {
  // Whether logging is on decides both the SDK's debug mode and the sandbox for purchases.
  const bool debug = Log::IsEnabled();
  auto& attribution = Use<sdk::Attribution>();
  attribution.SetUp({.developerKey = AppToken(),
                     .iosAppId = GlobalConfig::Require().iosAppId,
                     .listener = Scene::Persistent().AddChild("AppsFlyer").Add<AppsFlyerHandler>(),
                     .collectTcfData = true,
                     .debug = debug,
                     .customerUserId = UserData::UserId()});
  // Connected before Start, so that a listener is in place when the SDK begins to answer.
  attribution.onDeepLink.Connect(this, OnDeepLink);
  attribution.ObserveTransactions({
      .store = sdk::PurchaseConnector::Store::GooglePlay,
      .sandbox = debug,
      .logSubscriptions = true,
      .logInAppPurchases = true,
      .onValidationInfo = {this, &AppsFlyerTracking::didReceivePurchaseRevenueValidationInfo},
      .onValidationError = {this, &AppsFlyerTracking::didReceivePurchaseRevenueError},
  });
  // The last moment for listeners to act before the SDK runs: it is set up by now but not started.
  OnPreStart->Raise();
  attribution.Start();
}

void AppsFlyerTracking::RegisterDirectDeepLink() {
  // Set before the empty check, so that an application started without a link still hears later
  // ones.
  Ins()->listensForLinks = true;
  const std::string& launchLink = Application::Current().Options().launchLink;
  if (launchLink.empty()) return;
  SdkLog(kDirectLinkTag, launchLink);
  OnDeepLinkResolved->Raise(ParseQueryString(launchLink));
}

void AppsFlyerTracking::OnAppLink(Text url) {
  // Links are dropped until RegisterDirectDeepLink has run; that method reads the launch link from
  // the options itself.
  if (!listensForLinks) return;
  SdkLog(kDirectLinkTag, "deepLinkActivated: " + url);
  OnDeepLinkResolved->Raise(ParseQueryString(url));
}

void AppsFlyerTracking::OnDeepLink(const sdk::DeepLinkResult& args) {
  using Status = sdk::DeepLinkResult::Status;
  // Not found and error differ only in the log; listeners get the same empty signal for both.
  if (args.status != Status::Found) {
    SdkLog(kSdkLinkTag, args.status == Status::NotFound ? "Deep link not found" : "Deep link error");
    OnDeepLinkEmpty->Raise();
  } else if (args.deferred) {
    SdkLog(kSdkLinkTag, "This is a deferred deep link: " + Json(args.parameters).Dump());
    // Wraps the SDK's own map, so listeners must spell keys exactly here, whereas a parsed link
    // matches them in any case.
    OnDeepLinkResolved->Raise(LinkParameters(args.parameters));
  } else {
    // The application reports this link too, and listeners must hear it once.
    SdkLog(kSdkLinkTag, "This is a direct deep link: " + Json(args.parameters).Dump());
  }
}

// Logs and nothing more; of the three revenue methods only OnAdRevenueAdmob also raises
// OnTrackRevenue.
void AppsFlyerTracking::OnAdRevenueMax(Text monetizationNetwork, double eventRevenue, Text revenueCurrency,
                                       Text adFormat) {
  LogAdRevenue({monetizationNetwork, MediationNetwork::Mediation, revenueCurrency, eventRevenue}, adFormat);
}

void AppsFlyerTracking::OnAdRevenueIronSource(Text monetizationNetwork, double eventRevenue, Text revenueCurrency,
                                              Text adFormat) {
  LogAdRevenue({monetizationNetwork, MediationNetwork::SecondMediation, revenueCurrency, eventRevenue}, adFormat);
}

void AppsFlyerTracking::OnAdRevenueAdmob(Text monetizationNetwork, double eventRevenue, Text revenueCurrency,
                                         Text adFormat) {
  const sdk::AdRevenue revenue{monetizationNetwork, MediationNetwork::MobileAds, revenueCurrency, eventRevenue};
  // The arguments are evaluated before Raise runs, so the revenue is logged before listeners hear
  // of it.
  OnTrackRevenue->Raise(revenue, LogAdRevenue(revenue, adFormat));
}

void AppsFlyerTracking::didReceivePurchaseRevenueValidationInfo(Text validationInfo) {
  Log::Info("didReceivePurchaseRevenueValidationInfo {}", validationInfo);
}

void AppsFlyerTracking::didReceivePurchaseRevenueError(Text error) {
  Log::Info("didReceivePurchaseRevenueError {}", error);
}

}  // namespace kivra
