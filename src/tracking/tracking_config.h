#pragma once

#include <string>
#include <vector>

#include "core/base_data.h"

namespace kivra::tracking {

/// The settings of the attribution SDK.
struct AppFlyerConfig {
  /// The developer key. Without one there is no attribution and there are no deep links.
  std::string androidKey;
  std::string iosKey;
  std::vector<std::string> androidUriSchemes;
  std::string iOSUrlIdentifier;
  std::vector<std::string> iOSUrlSchemes;
  std::vector<std::string> iOSUniversalLinkDomains;

  void Fields(Archive& a);
};

/// The settings of the second attribution SDK.
struct AdjustConfig {
  std::string key;
  std::string iapEventToken;

  void Fields(Archive& a) { a("key", key)("iapEventToken", iapEventToken); }
};

struct VendorConfig final : BaseData {
  std::string className;
  bool enabled = true;
  /// Gets every event that has no `EventConfig`.
  bool asDefault = true;

  void Fields(Archive& a) override;
};

/// Sends the events of one name to these vendors in place of the default ones.
struct EventConfig {
  std::string name;
  std::vector<int> vendorIds;
  bool deletable = false;

  void Fields(Archive& a) { a("name", name)("vendorIds", vendorIds)("deletable", deletable); }
};

/// The "trackingConfig" section of `ThirdPartyConfig`.
struct TrackingConfig {
  static TrackingConfig Load();

  bool debugLog = false;
  AppFlyerConfig appFlyerConfig;
  AdjustConfig androidAdjust;
  AdjustConfig iosAdjust;
  bool useAdjustSandbox = false;
  bool sendAdRevToAdjust = false;
  bool ignoreGAMAdRev = true;
  /// Drops the impressions whose source is "admanager".
  bool ignoreGAMAdImpression = false;
  /// The address of the maker's analytics service, ending in "/".
  std::string kivraUrl;
  std::vector<VendorConfig> vendors;
  std::vector<EventConfig> customEvents;

  void Fields(Archive& a);
};

}  // namespace kivra::tracking
