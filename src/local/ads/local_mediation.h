#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/prelude.h"
#include "sdk/ads/mediation.h"

namespace local {

/// Stands in for the mediation SDK. It has one banner.
class LocalMediation final : public Object, public sdk::Mediation {
 public:
  // What it has been told.
  std::optional<bool> hasUserConsent;
  bool muted = false;

  void SetHasUserConsent(bool consent) override { hasUserConsent = consent; }
  void Initialize() override;
  void SetMuted(bool mute) override { muted = mute; }
  void ShowMediationDebugger() override;

  // Starts a routine that has no end, so call it once for a banner. Nothing is drawn until
  // `ShowBanner`.
  void CreateBanner(const std::string& adUnitId) override { KeepBannerFresh(adUnitId); }
  /// The test banner covers its background.
  void SetBannerBackgroundColor(const std::string&, Color) override {}
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  float AdaptiveBannerHeight(float width) const override;

  void Load(sdk::MediatedFormat format, const std::string& adUnitId) override;
  bool IsReady(sdk::MediatedFormat format, const std::string& adUnitId) const override;
  void Show(sdk::MediatedFormat format, const std::string& adUnitId) override;

 private:
  Routine KeepBannerFresh(std::string adUnitId);
  void DrawBanner(const std::string& adUnitId);

  // Being a set, it holds one ad for each format and ad unit, however often that pair is loaded.
  std::set<std::pair<sdk::MediatedFormat, std::string>> ready;
  bool bannerShown = false;
};

}  // namespace local
