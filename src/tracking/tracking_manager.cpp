#include "tracking/tracking_manager.h"

#include <algorithm>
#include <cmath>

#include "tracking/vendors/kivra_vendor.h"
#include "tracking/vendors/sdk_vendors.h"

namespace kivra::tracking {
namespace {

struct CurrentLevel {
  int number = 1;
  std::string mode = "Normal";
};

template <class Vendor>
std::unique_ptr<TrackingVendor> Make() {
  return std::make_unique<Vendor>();
}

struct VendorClass {
  std::string_view name;
  std::unique_ptr<TrackingVendor> (*make)();
};

constexpr VendorClass kVendorClasses[] = {
    {"AppFlyerTrackingVendor", Make<AppFlyerTrackingVendor>},
    {"FirebaseTrackingVendor", Make<FirebaseTrackingVendor>},
    {"AdjustTrackingVendor", Make<AdjustTrackingVendor>},
    {"FBTrackingVendor", Make<FBTrackingVendor>},
    {"GATrackingVendor", Make<GATrackingVendor>},
    {"LionTrackingVendor", Make<LionTrackingVendor>},
    {"KivraVendor", Make<KivraVendor>},
};

/// Null, after an error line, when there is no such class or it cannot be made.
std::unique_ptr<TrackingVendor> MakeVendor(std::string_view className) {
  try {
    for (const VendorClass& each : kVendorClasses) {
      if (each.name == className) return each.make();
    }
    Log::Error("kivra.tracking.{} is null", className);
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
  return nullptr;
}

}  // namespace

int& TrackingManager::Level() { return Service<CurrentLevel>().number; }
std::string& TrackingManager::LevelMode() { return Service<CurrentLevel>().mode; }

void TrackingManager::Init() {
  TrackingManager& hub = *Ins();
  hub.trackingConfig = TrackingConfig::Load();
  *ignoreGAMAdImpression = hub.trackingConfig->ignoreGAMAdImpression;
  hub.BuildVendors();
  hub.RouteCustomEvents();
  for (const auto& vendor : hub.vendors) vendor->Init();
}

void TrackingManager::BuildVendors() {
  for (const VendorConfig& config : trackingConfig->vendors) {
    std::unique_ptr<TrackingVendor> vendor = config.enabled ? MakeVendor(config.className) : nullptr;
    if (!vendor) continue;
    vendor->id = config.id;
    if (config.asDefault) defaults.push_back(vendor.get());
    vendors.push_back(std::move(vendor));
  }
}

void TrackingManager::RouteCustomEvents() {
  for (const EventConfig& config : trackingConfig->customEvents) {
    std::vector<TrackingVendor*> listed;
    for (const auto& vendor : vendors) {
      if (std::ranges::count(config.vendorIds, vendor->id) > 0) listed.push_back(vendor.get());
    }
    customVendors[TrackingHelper::HashOf(config.name)] = std::move(listed);
  }
}

void TrackingManager::SendEvent(TrackingEvent& event) {
  if (const Ref<TrackingManager> hub = Existing()) hub->OnEvent(event);
}

void TrackingManager::SendEvent(Text eventName, const EventPairs& contents) {
  SendEvent(TrackingEvent::Create(eventName, contents));
}

void TrackingManager::OnEvent(TrackingEvent& event) {
  if (!trackingConfig) return;
  for (const auto& [key, value] : defaultEventParameters) {
    if (!event.contents.contains(key)) event.contents[key] = value;
  }
  if (trackingConfig->debugLog) Log::Info("ONEVENT {}", event.ToString());
  event.contents[kLifeTime] = std::nearbyint(*lifeTime);  // Halves go to the even neighbour.

  const auto custom = customVendors.find(event.NameCode);
  for (TrackingVendor* vendor : custom == customVendors.end() ? defaults : custom->second) vendor->OnEvent(event);
}

void TrackingManager::SetDefaultEventParameters(Text key, Json value) {
  if (value.IsNull()) throw std::invalid_argument("Value can not be null");
  if (const Ref<TrackingManager> hub = Ins()) hub->defaultEventParameters[key] = std::move(value);
}

void TrackingManager::OnUserLogin(Text authId) {
  const Ref<TrackingManager> hub = Existing();
  if (!hub) return;
  for (TrackingVendor* vendor : hub->defaults) vendor->OnUserLogin(authId);
}

void TrackingManager::OnAppQuit() {
  for (TrackingVendor* vendor : defaults) vendor->OnApplicationQuit();
}

}  // namespace kivra::tracking
