#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/base/signal.h"
#include "sdk/ads/ad_error.h"

namespace sdk {

inline constexpr double kMicrosPerUnit = 1'000'000;

struct AdRequest {
  std::map<std::string, std::string> extras;
};

struct AdPayment {
  std::int64_t micros = 0;
  std::string currencyCode;
  int precision = 0;
};

/// The callbacks that every ad of the mobile ads SDK has. Destroying the object destroys the ad.
class MobileAd : public engine::Object {
 public:
  engine::Signal<const AdPayment&> onPaid;
  engine::Signal<> onImpression;
  engine::Signal<> onClicked;
  engine::Signal<> onFullScreenOpened;
  engine::Signal<> onFullScreenClosed;
};

/// On screen from its first load until it is hidden.
class BannerView : public MobileAd {
 public:
  engine::Signal<> onLoaded;
  engine::Signal<const AdError&> onLoadFailed;

  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual float HeightInPixels() const = 0;
};

/// Good for one show.
class AppOpenAd : public MobileAd {
 public:
  engine::Signal<> onFullScreenFailed;

  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  /// The ad source that served it.
  virtual std::string SourceName() const = 0;
};

/// The mobile ads SDK. It answers on the main thread and never inside the call.
class MobileAds {
 public:
  virtual ~MobileAds() = default;

  /// Of the standard size, at the bottom of the screen.
  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId) = 0;
  /// Answers once, with null when the load failed.
  virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                             engine::Callback<std::shared_ptr<AppOpenAd>> onDone) = 0;
};

}  // namespace sdk
