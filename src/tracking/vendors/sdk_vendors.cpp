/*
 * Passes tracking events on to the analytics and attribution SDKs. The AppsFlyer vendor renames
 * events and keys and sends values as text, while the Firebase vendor keeps numbers as numbers and
 * queues events until its backend reports that it is ready. The Adjust vendor only waits for
 * mediation before starting its SDK.
 */
#include "tracking/vendors/sdk_vendors.h"

#include "sdk/ads/mediation_events.h"
#include "tracking/attribution/adjust_tracking.h"
#include "tracking/attribution/apps_flyer_tracking.h"
#include "tracking/cloud/firebase_manager.h"
#include "tracking/tracking_constants.h"

namespace kivra::tracking {
namespace {

using namespace TrackingConstants;
using TrackingHelper::HashOf;
using TrackingHelper::TextOf;

// A name without an entry passes through unchanged, so the maps need to list only the names that
// differ.
std::string Renamed(const std::map<int, std::string>& names, const std::string& name) {
  const auto found = names.find(HashOf(name));
  return found == names.end() ? name : found->second;
}

sdk::CloudAnalytics::Parameter TypedParameter(const Json& value) {
  switch (value.GetKind()) {
    case Json::Kind::Integer: return value.AsInt64();
    case Json::Kind::Double: return value.AsDouble();
    default: return TextOf(value);
  }
}

sdk::CloudAnalytics::Parameters TypedParameters(const TrackingEvent& event) {
  // An event with a single value sends that alone, and its contents are left out.
  if (event.value) return {{kValue, std::int64_t{*event.value}}};

  sdk::CloudAnalytics::Parameters parameters;
  for (const auto& [key, value] : event.contents) {
    // Nulls are skipped, as TypedParameter would otherwise turn them into text.
    if (!value.IsNull()) parameters[key] = TypedParameter(value);
  }
  return parameters;
}

}  // namespace

AppFlyerTrackingVendor::AppFlyerTrackingVendor()
    : eventNameMap{{HashOf(kInAppPurchase), "af_purchase"}, {HashOf(kTutorialComplete), "af_tutorial_completion"}} {
  for (const char* key :
       {kRevenue, kCurrency, kQuantity, kContentId, kOrderId, kReceiptId, kSuccess, kTutorialId, kContent}) {
    keyMap[HashOf(key)] = std::string("af_") + key;
  }
}

void AppFlyerTrackingVendor::Init() { AppsFlyerTracking::Init(); }

void AppFlyerTrackingVendor::OnEvent(const TrackingEvent& event) {
  sdk::AttributionValues values;
  for (const auto& [key, value] : event.contents) values[Renamed(keyMap, key)] = TextOf(value);
  Use<sdk::Attribution>().SendEvent(Renamed(eventNameMap, event.Name), values);
}

// Reports only that a sign-in took place; the id itself is not passed on.
void AppFlyerTrackingVendor::OnUserLogin(const std::string&) { Use<sdk::Attribution>().SendEvent(kUserLogin, {}); }

void FirebaseTrackingVendor::Init() {
  firebaseInitialized = false;
  FirebaseManager::onInitialized->Connect(this, &FirebaseTrackingVendor::OnFirebaseInitialized);
}

void FirebaseTrackingVendor::OnFirebaseInitialized() {
  firebaseInitialized = true;
  // The flag is set first, or OnEvent would queue these events again. Taking the list out of the
  // member also means that a second signal replays nothing.
  for (const TrackingEvent& event : std::exchange(pendingEvents, {})) OnEvent(event);
}

void FirebaseTrackingVendor::OnEvent(const TrackingEvent& event) {
  if (firebaseInitialized) {
    Use<sdk::CloudAnalytics>().LogEvent(event.Name, TypedParameters(event));
  } else {
    pendingEvents.push_back(event);
  }
}

void AdjustTrackingVendor::Init() {
  auto& mediation = Service<sdk::MediationEvents>();
  // Mediation may have come up before this vendor, in which case waiting for the signal could mean
  // waiting for good.
  if (mediation.initialized) {
    AdjustTracking::Init();
  } else {
    mediation.onInitialized.Connect(this, &AdjustTrackingVendor::OnMediationInitialized);
  }
}

void AdjustTrackingVendor::OnMediationInitialized() {
  // Disconnects first, so that a repeated signal does not start the SDK twice.
  Service<sdk::MediationEvents>().onInitialized.Disconnect(this);
  AdjustTracking::Init();
}

}  // namespace kivra::tracking
