#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "tracking/ads_records.h"

// The values that travel with requests and events.

namespace kivra::ads {

enum class AdsNetworkID : std::uint8_t {
  APPLOVIN,
  ENGINE_VENDOR,
  IRONSRC,
  ADMOB,
  FB_INSTANT,
  AMAZON,
  JOLIBOX,
  ADSBYGOOGLE
};

enum class NativeAdsType : std::uint8_t { SMALL, MEDIUM };

/// Pixels, counted from the top left corner of the screen.
struct AdsRect {
  AdsRect() = default;
  AdsRect(float x, float y, float width, float height) : width(width), height(height), top(y), left(x), x(x), y(y) {}

  float width = 0;
  float height = 0;
  float top = 0;
  float left = 0;
  float x = 0;
  float y = 0;

  std::string ToString() const;
};

struct NativeAdsPlacementName {
  NativeAdsPlacementName(std::string name = {}, NativeAdsType type = NativeAdsType::SMALL)
      : name(std::move(name)), type(type) {}
  NativeAdsPlacementName(const char* name) : NativeAdsPlacementName(std::string(name)) {}

  std::string name;
  NativeAdsType type;

  operator std::string() const { return name; }
  std::string ToString() const { return name; }
};

struct RewardsAdsPlacementName {
  RewardsAdsPlacementName(std::string name = {}) : name(std::move(name)) {}
  RewardsAdsPlacementName(const char* name) : name(name) {}

  std::string name;

  operator std::string() const { return name; }
  std::string ToString() const { return name; }
};

/// One request to show or hide a native ad. Hiding needs only the `type`.
struct NativeAdsData {
  NativeAdsPlacementName placementName;
  NativeAdsType type = NativeAdsType::SMALL;
  AdsRect rect;
  engine::Color textColor;
  engine::Color actionColor;
};

/// What a network may tell about an ad that has loaded.
struct AdsInfo {
  std::string AdId;
  std::string AdUnitId;
  std::string AdUnitName;
  std::string AdFormat;
  std::string PlacementName;
  std::string SegmentName;
  std::string AdNetwork;
  std::string InstanceName;
  std::string InstanceId;
  std::optional<double> Revenue;
  std::string Precision;
  std::string EncryptedCPM;

  std::string ToString() const;
};

}  // namespace kivra::ads
