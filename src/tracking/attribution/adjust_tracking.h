#pragma once

#include <string>

#include "core/singleton.h"

namespace kivra {

/// The front of a second attribution SDK, which this product does not feed: every operation does nothing.
class AdjustTracking final : public SingletonMono<AdjustTracking> {
 public:
  using Text = const std::string&;

  static void Init() {}
  // The source's name, the revenue, its currency, the ad unit and the format.
  static void OnAdRevenueMax(Text, double, Text, Text, Text) {}
  static void OnAdRevenueIronSource(Text, double, Text, Text, Text) {}
  static void OnAdRevenueAdmob(Text, double, Text, Text, Text) {}
  static void SendIAPRevenue(double /*price*/, Text /*currency*/) {}
};

}  // namespace kivra
