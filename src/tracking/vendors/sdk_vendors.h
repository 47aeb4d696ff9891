#pragma once

#include <map>
#include <string>
#include <vector>

#include "tracking/vendors/tracking_vendor.h"

namespace kivra::tracking {

/// Feeds the attribution SDK, under that SDK's own names where it has any.
class AppFlyerTrackingVendor final : public TrackingVendor {
 public:
  AppFlyerTrackingVendor();

  void Init() override;
  void OnEvent(const TrackingEvent& event) override;
  void OnUserLogin(const std::string& authId) override;

 private:
  // By the hash of our name.
  std::map<int, std::string> eventNameMap;
  std::map<int, std::string> keyMap;
};

/// Feeds the cloud backend's analytics, and holds the events back until the backend has started.
class FirebaseTrackingVendor final : public TrackingVendor {
 public:
  void Init() override;
  void OnEvent(const TrackingEvent& event) override;

 private:
  void OnFirebaseInitialized();

  bool firebaseInitialized = false;
  std::vector<TrackingEvent> pendingEvents;
};

/// Starts the second attribution SDK once the mediation SDK is up, and sends it no events.
class AdjustTrackingVendor final : public TrackingVendor {
 public:
  void Init() override;
  void OnEvent(const TrackingEvent&) override {}

 private:
  void OnMediationInitialized();
};

/// A service that the settings may name but that is not fed.
class IdleTrackingVendor : public TrackingVendor {
 public:
  void Init() override {}
  void OnEvent(const TrackingEvent&) override {}
};

class FBTrackingVendor final : public IdleTrackingVendor {};
class GATrackingVendor final : public IdleTrackingVendor {};
class LionTrackingVendor final : public IdleTrackingVendor {};

}  // namespace kivra::tracking
