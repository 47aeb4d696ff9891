#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ads/networks/ads_displayer.h"

namespace kivra::ads {

/// Starts one advertising SDK and makes its displayers, one for each format at most.
class AdsNetwork : public Object {
 public:
  explicit AdsNetwork(const AdsNetworkConfig& config)
      : Id(config.id), Config(config), PlatformConfig(config.PlatformConfig()) {}

  const AdsNetworkID Id;
  const AdsNetworkConfig Config;
  const ads::PlatformConfig PlatformConfig;
  /// The network starts its displayers itself, once its SDK is ready.
  bool PendingDisplayerInit = false;

  /// The network's name in analytics.
  virtual std::string ToString() const { return TypeName(typeid(*this)); }
  virtual void Init() = 0;
  bool Initialized() const { return initialization.IsDone(); }
  Task<bool> InitializeTask() const { return initialization.GetTask(); }

  /// The network's displayer of that format; only the first entry for it counts. Throws for a format it cannot serve.
  AdsDisplayer& RegisterDisplayer(AdsType type, const DisplayConfig& displayConfig);
  void InitDisplayers();

 protected:
  virtual std::unique_ptr<AdsDisplayer> CreateAdsDisplayer(AdsType type, const DisplayConfig& displayConfig) = 0;
  /// The error for a format that the build, which lacks `buildSwitch`, has no displayer for.
  static std::runtime_error NoCreator(std::string_view buildSwitch, AdsType type);
  void MarkInitialized() const { initialization.Resolve(true); }

 private:
  TaskSource<bool> initialization;
  OrderedMap<AdsType, std::shared_ptr<AdsDisplayer>> displayers;
};

}  // namespace kivra::ads
