#pragma once

#include <string>

#include "tracking/tracking_event.h"

namespace kivra::tracking {

/// Hands the hub's events to one analytics service.
class TrackingVendor : public Object {
 public:
  /// That of its `VendorConfig`.
  int id = 0;

  /// Once, after all vendors are built.
  virtual void Init() = 0;
  virtual void OnEvent(const TrackingEvent& event) = 0;
  // Default vendors only.
  virtual void OnApplicationQuit() {}
  virtual void OnUserLogin(const std::string& /*authId*/) {}
};

}  // namespace kivra::tracking
