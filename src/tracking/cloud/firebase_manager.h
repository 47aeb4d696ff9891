#pragma once

#include <string>

#include "engine/prelude.h"
#include "sdk/cloud/cloud_analytics.h"
#include "sdk/cloud/cloud_backend.h"

namespace kivra {

/// Starts the cloud backend, once a run, with the consent that was settled before.
class FirebaseManager {
 public:
  static constexpr const char* Store = "gplay";

  inline static AppLocal<Signal<>> onInitialized;
  inline static AppLocal<Signal<>> onInitializeFailed;
  /// With whether new values came into force.
  inline static AppLocal<Signal<bool>> OnRemoteConfigFetchedCompleted;

  /// Whether the last start succeeded.
  static bool Initialized();
  static bool IsRemoteConfigFetched();

  /// Returns at once; the start ends in `OnInitialized` in a later frame.
  static void Init();
  static void OnInitialized(sdk::DependencyStatus status);
  /// For the next start. All four are granted until this is called.
  static void UpdateConsentStatus(bool analytic_storage, bool ad_storage, bool ad_user_data, bool ad_personalization);
  static void NotifyRemoteConfigFetchedCompleted(bool fetched);

  /// The identity token of the signed-in user.
  static Task<std::string> TokenAsync(bool forceRefresh);
  /// Goes straight to the backend's analytics, if the application has any, and not through the hub.
  static void SetUserProperty(const std::string& name, const std::string& value);
};

}  // namespace kivra
