#pragma once

#include <cstdint>
#include <string>

// What advertising hands to analytics.

namespace kivra::ads {

enum class AdsType : std::uint8_t { BANNER, INTERSTITIAL, REWARDED, NATIVE, RWD_INTER, APP_OPEN };

/// One paid impression.
struct AdsValue {
  std::string AdUnit;
  /// "app_open", "native" or "reward_inter".
  std::string AdsFormat;
  /// The source that served the advertisement.
  std::string AdsSourceName;
  /// In whole units of the currency, despite the name.
  double ValueMicros = 0;
  std::string CurrencyCode;
  int PrecisionType = 0;
};

}  // namespace kivra::ads
