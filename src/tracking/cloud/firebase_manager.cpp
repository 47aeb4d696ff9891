/*
 * Brings the cloud backend up and keeps its state in one `Backend` service. `Init` checks the
 * dependencies and queues `OnInitialized` on the main thread, which starts analytics with the
 * stored consent, tells the listeners, and then starts messaging. `UpdateConsentStatus` only
 * stores the choices, so it has to run before that queued step to count for the start. The config
 * provider waits for the start and reports back through `NotifyRemoteConfigFetchedCompleted`.
 */
#include "tracking/cloud/firebase_manager.h"

#include "core/main_thread_dispatcher.h"
#include "sdk/attribution/attribution.h"

namespace kivra {
namespace {

using sdk::ConsentStatus;
using sdk::ConsentType;

constexpr int kSessionTimeoutSeconds = 30 * 60;
constexpr const char* kMessagingTopic = "generic";

struct Backend final : Object {
  bool initialized = false;
  bool remoteConfigFetched = false;
  ConsentStatus analytic_storage_status = ConsentStatus::Granted;
  ConsentStatus ad_storage_status = ConsentStatus::Granted;
  ConsentStatus ad_user_data_status = ConsentStatus::Granted;
  ConsentStatus ad_personalization_status = ConsentStatus::Granted;

  // Consent and the ad signal property are set before collection is enabled, so that collection
  // begins under the stored choices.
  void StartAnalytics() const {
    auto& analytics = Use<sdk::CloudAnalytics>();
    analytics.SetConsent({{ConsentType::AnalyticsStorage, analytic_storage_status},
                          {ConsentType::AdStorage, ad_storage_status},
                          {ConsentType::AdUserData, ad_user_data_status},
                          {ConsentType::AdPersonalization, ad_personalization_status}});
    analytics.SetUserProperty(sdk::CloudAnalytics::kAllowAdPersonalizationSignals,
                              ad_personalization_status == ConsentStatus::Granted ? "True" : "False");
    analytics.SetCollectionEnabled(true);
    analytics.SetUserProperty("store", FirebaseManager::Store);
    analytics.SetSessionTimeout(kSessionTimeoutSeconds);
  }

  void StartMessaging() {
    auto& messaging = Use<sdk::CloudMessaging>();
    // Connected before subscribing, so that a token arriving as a result is not missed.
    messaging.onTokenReceived.Connect(this, &Backend::OnMessagingToken);
    messaging.Subscribe(kMessagingTopic);
    messaging.RequestPermission();
  }

  void OnMessagingToken(const std::string& token) { Use<sdk::Attribution>().SetUninstallToken(token); }
};

ConsentStatus StatusOf(bool granted) { return granted ? ConsentStatus::Granted : ConsentStatus::Denied; }

Task<> CheckDependencies() {
  const sdk::DependencyStatus status = co_await Use<sdk::CloudBackend>().CheckAndFixDependencies();
  // Queuing keeps the signals and the service on the main thread, wherever the check resumes. The
  // status is captured by value because the coroutine may have ended by the time the lambda runs.
  MainThreadDispatcher::Enqueue([status] { FirebaseManager::OnInitialized(status); });
}

/// Tells a developer that the installation is registered. The token itself is a secret.
Task<> LogInstallation() {
  try {
    co_await Use<sdk::CloudBackend>().InstallationToken();
    Log::Info("Firebase Installations token received");
  } catch (const std::exception&) {
    // The game does not need the token.
  }
}

}  // namespace

bool FirebaseManager::Initialized() { return Service<Backend>().initialized; }
bool FirebaseManager::IsRemoteConfigFetched() { return Service<Backend>().remoteConfigFetched; }

void FirebaseManager::Init() { CheckDependencies(); }

void FirebaseManager::OnInitialized(sdk::DependencyStatus status) {
  Backend& backend = Service<Backend>();
  backend.initialized = status == sdk::DependencyStatus::Available;
  if (!backend.initialized) {
    Log::Error("Could not resolve all Firebase dependencies: {}", EnumName(status));
    onInitializeFailed->Raise();
    return;
  }
  backend.StartAnalytics();
  // Raised after `initialized` is set and analytics is started, so listeners can rely on both.
  // Messaging is not started yet at this point.
  onInitialized->Raise();
  backend.StartMessaging();
  if (Log::IsEnabled()) LogInstallation();
}

void FirebaseManager::UpdateConsentStatus(bool analytic_storage, bool ad_storage, bool ad_user_data,
                                          bool ad_personalization) {
  Backend& backend = Service<Backend>();
  backend.analytic_storage_status = StatusOf(analytic_storage);
  backend.ad_storage_status = StatusOf(ad_storage);
  backend.ad_user_data_status = StatusOf(ad_user_data);
  backend.ad_personalization_status = StatusOf(ad_personalization);
}

// The flag says that a fetch has ended, not that it brought anything: it is set even when
// `fetched` is false, and only the signal carries the difference. It is set first, so listeners
// already see it.
void FirebaseManager::NotifyRemoteConfigFetchedCompleted(bool fetched) {
  Service<Backend>().remoteConfigFetched = true;
  OnRemoteConfigFetchedCompleted->Raise(fetched);
}

Task<std::string> FirebaseManager::TokenAsync(bool forceRefresh) {
  co_return co_await Use<sdk::CloudIdentity>().IdentityToken(forceRefresh);
}

void FirebaseManager::SetUserProperty(const std::string& name, const std::string& value) {
  if (auto* analytics = TryUse<sdk::CloudAnalytics>()) analytics->SetUserProperty(name, value);
}

}  // namespace kivra
