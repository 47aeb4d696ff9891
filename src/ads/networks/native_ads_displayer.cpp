/*
 * Drives one network's native ads through static methods of the Java class given to the
 * constructor. Init connects the shared native events and then hands over the ad units; after that
 * IsAdsReady asks the plug-in, while Show and Hide act on whatever adsData holds at that moment.
 * Load results return through the events and count only if their key is a whole number.
 */
#include "ads/networks/native_ads_displayer.h"

#include "ads/networks/plugin_events.h"
#include "core/device/android_util.h"
#include "engine/text/strings.h"
#include "tracking/tracking_manager.h"

namespace kivra::ads {
namespace {

using AndroidUtil::CallJavaStaticMethod;
using tracking::TrackingManager;

/// The plug-ins take a placement's name, and are never given one.
const std::string kNoPlacement;

// Rounds toward negative infinity, so -0.5 becomes -1, and a value beyond the range of int is held
// at its limit.
int Floor(float pixels) { return Saturate<int>(std::floor(pixels)); }

// Clamping keeps each channel to two digits: (1, 0, 0.2) gives "#FF0033". Alpha is left out.
std::string HexOf(Color color) {
  const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
  return Format("#{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

}  // namespace

void NativeAdsDisplayer::Init() {
  // The events are shared between networks, so a displayer that is not in use must not listen to
  // them.
  if (!Enabled) return;
  NativeAdsEvent::OnAdLoaded->Connect(this, &NativeAdsDisplayer::OnAdLoaded);
  NativeAdsEvent::OnAdLoadedFailed->Connect(this, &NativeAdsDisplayer::OnAdLoadedFailed);
  NativeAdsEvent::onAdsPaidEvent->Connect(this, &NativeAdsDisplayer::OnPaidEvent);
  // Comes after the connections, so that no early answer is missed.
  InitNativeAds(Placements(), Placement2nds());
}

void NativeAdsDisplayer::InitNativeAds(const std::vector<std::string>& units,
                                       const std::vector<std::string>& secondUnits) {
  CallJavaStaticMethod(pluginClass, "InitNativeAds", {units, secondUnits});
}

// Readiness depends on the size of the ad alone; the placement is ignored.
bool NativeAdsDisplayer::IsAdsReady(const NativeAdsPlacementName&, NativeAdsType adsType) const {
  return CallJavaStaticMethod<bool>(pluginClass, "IsNativeAdsReady", {kNoPlacement, static_cast<int>(adsType)});
}

void NativeAdsDisplayer::Show() {
  // Recorded before the plug-in is asked, so this counts requests to show.
  TrackingManager::OnNativeShow();
  const AdsRect& rect = adsData.rect;
  CallJavaStaticMethod(pluginClass, "ShowNativeAds",
                       {kNoPlacement, static_cast<int>(adsData.type), Floor(rect.top), Floor(rect.left),
                        Floor(rect.width), Floor(rect.height), HexOf(adsData.textColor), HexOf(adsData.actionColor)});
}

void NativeAdsDisplayer::Hide() {
  CallJavaStaticMethod(pluginClass, "HideNativeAds", {static_cast<int>(adsData.type)});
}

void NativeAdsDisplayer::OnAdLoaded(const std::string& key) {
  if (Strings::ParseInt(key)) onAdsLoaded.Raise({});
}

void NativeAdsDisplayer::OnAdLoadedFailed(const std::string& key, const std::string& adPlacement) {
  if (Strings::ParseInt(key)) TrackingManager::OnNativeLoadFailed(NetworkName(), adPlacement);
}

}  // namespace kivra::ads
