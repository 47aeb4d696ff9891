/*
 * Lets the settings name networks that cannot show ads in this build. Each concrete class hands
 * its build switch to StubNetwork, which uses it in the exception thrown whenever a displayer is
 * requested. Init normally marks the network as initialized at once, but two of the classes
 * override it with an empty body.
 */
#pragma once

#include "ads/networks/ads_network.h"

namespace kivra::ads {

/// A network whose SDK this build lacks: the settings may name it, but it makes no displayer.
class StubNetwork : public AdsNetwork {
 public:
  void Init() override { MarkInitialized(); }

 protected:
  StubNetwork(const AdsNetworkConfig& config, const char* buildSwitch) : AdsNetwork(config), buildSwitch(buildSwitch) {}

 private:
  // Throws instead of returning null, so the caller must be ready for an exception.
  std::unique_ptr<AdsDisplayer> CreateAdsDisplayer(AdsType type, const DisplayConfig&) override {
    throw NoCreator(buildSwitch, type);
  }

  // Only the pointer is kept, so the text must outlive the network; the string literals passed
  // below do.
  const char* buildSwitch;
};

class IronSourceAds final : public StubNetwork {
 public:
  explicit IronSourceAds(const AdsNetworkConfig& config) : StubNetwork(config, "IRONSRC_ADS") {}
  std::string ToString() const override { return "ironsrc"; }
};

class JoliboxAds final : public StubNetwork {
 public:
  explicit JoliboxAds(const AdsNetworkConfig& config) : StubNetwork(config, "JOLIBOX") {}
};

class AdsByGoogle final : public StubNetwork {
 public:
  explicit AdsByGoogle(const AdsNetworkConfig& config) : StubNetwork(config, "ADSBYGOOGLE") {}
};

/// Never counts as started.
class EngineVendorAds final : public StubNetwork {
 public:
  explicit EngineVendorAds(const AdsNetworkConfig& config) : StubNetwork(config, "ENGINE_VENDOR_ADS") {}
  void Init() override {}
};

/// Never counts as started.
class FBInstantAds final : public StubNetwork {
 public:
  explicit FBInstantAds(const AdsNetworkConfig& config) : StubNetwork(config, "FB_INSTANT_ADS") {}
  void Init() override {}
};

}  // namespace kivra::ads
