#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/networks/ads_displayer.h"

namespace kivra::ads {

/// Decides when an ad of one format may show and which network's displayer shows it, and reports what happens.
class AdsController : public Object {
 public:
  using AdsControllerEvent = Signal<AdsDisplayer&>;

  AdsController(AdsType type, const BaseAdsSetting* setting) : Type(type), AdsSetting(setting) {}

  const AdsType Type;
  /// Null for the rewarded interstitial.
  const BaseAdsSetting* const AdsSetting;
  /// That of the current request; may be empty.
  std::string AdsPlacementName;

  AdsControllerEvent onAdsShow;
  /// One of these two follows each `onAdsShow`.
  AdsControllerEvent onAdsHide;
  AdsControllerEvent onAdsShowFailed;

  bool IsShowing() const { return showing; }
  /// The game's switch.
  bool Displayable() const { return displayable; }
  virtual void SetDisplayable(bool value) { displayable = value; }
  /// The level gate's switch.
  bool Enabled() const { return enabled; }
  void SetEnabled(bool value) { enabled = value; }

  virtual Vec2 DisplaySize() const { return Vec2(0); }
  bool AdsAvailable() const { return AvailableDisplayer() != nullptr; }
  /// The waterfall: the first, by order, that has an ad ready.
  AdsDisplayer* AvailableDisplayer() const;
  AdsDisplayer* FindAdDisplayer(AdsNetworkID networkID) const;

  /// Once every controller exists.
  virtual void Init() {}
  virtual void AddDisplayer(AdsDisplayer& displayer);
  /// Once the displayers are all in place.
  virtual void OnAllSet() {}

  virtual void LoadAds() {}
  virtual void ShowAds() = 0;
  virtual void HideAds() {}

 protected:
  virtual void OnAdsLoaded(AdsDisplayer& displayer, const std::optional<AdsInfo>& adsInfo);
  virtual void OnAdsLoadFailed(AdsDisplayer&, int /*code*/, const std::string& /*message*/) {}
  virtual void OnAdsShow(AdsDisplayer& displayer);
  virtual void OnAdsShowFailed(AdsDisplayer&) {}
  virtual void OnAdsShowComplete(AdsDisplayer&) {}
  virtual void OnAdsClicked(AdsDisplayer&) {}
  virtual void OnAdsCancel(AdsDisplayer&) {}
  virtual void OnAdsHide(AdsDisplayer&) {}

  void LoadAll() const;
  /// For the formats that one network serves alone: enables and returns the displayer of the highest order, if any.
  AdsDisplayer* EnableHighestOrder() const;
  /// The end of a gap whose length in seconds is a remote value.
  static DateTime EndOfGap(const char* remoteKey, int defaultSeconds);

  bool showing = false;

 private:
  /// By order. Their networks own them.
  std::vector<Ref<AdsDisplayer>> displayers;
  bool displayable = true;
  bool enabled = true;
};

}  // namespace kivra::ads
