#pragma once

#include <string>

#include "engine/base/math.h"
#include "sdk/ads/mediation_events.h"

namespace sdk {

/// The mediation SDK. It answers through `MediationEvents`, on the main thread and never inside the call.
class Mediation {
 public:
  /// Its lengths are in density-independent units.
  static constexpr float kUnitsPerInch = 160;
  static constexpr float kFullWidth = -1;

  virtual ~Mediation() = default;

  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void Initialize() = 0;
  virtual void SetMuted(bool mute) = 0;
  virtual void ShowMediationDebugger() = 0;

  /// At the bottom centre of the screen, hidden. From then on the SDK loads and refreshes it.
  virtual void CreateBanner(const std::string& adUnitId) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual float AdaptiveBannerHeight(float width) const = 0;

  // The full-screen formats. A show uses up the ad, whether or not it succeeds.
  virtual void Load(MediatedFormat format, const std::string& adUnitId) = 0;
  virtual bool IsReady(MediatedFormat format, const std::string& adUnitId) const = 0;
  virtual void Show(MediatedFormat format, const std::string& adUnitId) = 0;
};

}  // namespace sdk
