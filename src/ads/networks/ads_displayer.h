#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/ads_config.h"

namespace kivra::ads {

class AdsNetwork;

/// Runs one format on one network, and tells its controller what happens. Main thread only.
class AdsDisplayer : public Object {
 public:
  AdsDisplayer(AdsType type, ads::AdsNetwork& network, DisplayConfig config)
      : Type(type), AdsNetwork(network), Config(std::move(config)) {}

  const AdsType Type;
  ads::AdsNetwork& AdsNetwork;
  const DisplayConfig Config;
  /// Chosen by a controller that uses only one displayer.
  bool Enabled = false;
  bool ManualLoad = false;
  /// Not kept up by the displayers that ask their SDK.
  bool IsAdReady = false;
  std::string adsPlacementName;

  Signal<const std::optional<AdsInfo>&> onAdsLoaded;
  /// With the SDK's code and message.
  Signal<int, const std::string&> onAdsLoadFailed;
  Signal<> onAdsShow;
  Signal<> onAdsShowFailed;
  Signal<> onAdsClicked;
  /// A rewarded format closed with its reward, or without it.
  Signal<> onAdsShowCompleted;
  Signal<> onAdsCancel;
  Signal<> onAdsHide;

  AdsNetworkID NetworkID() const;
  std::string NetworkName() const;
  const std::string& Placement() const { return Config.placement; }
  const std::string& Placement2nd() const { return Config.placement2nd; }
  std::vector<std::string> Placements() const;
  std::vector<std::string> Placement2nds() const;

  /// Of a banner, in pixels.
  virtual Vec2 Size() const { return Vec2(0); }
  virtual bool AdsAvailable() const { return IsAdReady; }
  /// Subscribes to the SDK and starts the first load.
  virtual void Init() = 0;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;

 protected:
  void MarkLoaded();
  /// Calls `Load` after `seconds` of real time, unless such a call is pending already.
  void LoadLater(float seconds);
  /// Raises the facade's revenue notice.
  void NotifyRevenue(const AdsValue& value) const;

 private:
  Routine pendingLoad;
};

/// A format that closes by itself.
class AutoHideDisplayer : public AdsDisplayer {
 public:
  using AdsDisplayer::AdsDisplayer;

  void Hide() override {}
};

}  // namespace kivra::ads
