#pragma once

#include <set>

#include "ads/controllers/ads_controller.h"
#include "core/purchase_listener.h"

namespace kivra::ads {

/// The full-screen ad at launch and on each return to the foreground. Other ads and purchases send the application to
/// the background too, so the format is suspended while they run.
class AppOpenAdsController final : public AdsController {
 public:
  enum class Suspension { RewardedAd, Interstitial, Purchase, Restore };

  using AdsController::AdsController;

  /// The launch ad has not been attempted yet.
  bool ShowAtLoaded = false;

  void Init() override;
  void OnAllSet() override { appOpenAd = EnableHighestOrder(); }
  void ShowAds() override;
  /// During a suspension, sets the value that will be restored.
  void SetDisplayable(bool value) override;

  /// Suspensions may overlap: the first caches the switch, the last restores it, and an end without a begin is ignored.
  void CacheDisplayableAndUseTempValue(Suspension cause, bool tempValue = false);
  void RestoreDisplayable(Suspension cause);

 private:
  class PurchaseHandler final : public Object, public IPurchaseListener {
   public:
    explicit PurchaseHandler(AppOpenAdsController& controller) : appOpenAdsController(controller) {}

    void OnPurchaseBegin() override;
    void OnPurchaseFailed(const sdk::Product&, sdk::PurchaseFailureReason) override;
    void OnPurchaseCompleted(const sdk::Product&) override;
    void OnRestorePurchaseBegin() override;
    void OnRestorePurchaseFailed() override;
    void OnRestorePurchaseSuccess(int) override;

   private:
    AppOpenAdsController& appOpenAdsController;
  };

  void OnAdsLoaded(AdsDisplayer& displayer, const std::optional<AdsInfo>& adsInfo) override;
  void OnAdsShow(AdsDisplayer& displayer) override;
  void OnAdsHide(AdsDisplayer& displayer) override;

  void SuspendDuring(AdsType format, Suspension cause);
  bool MayShow() const { return Enabled() && Displayable() && internalShowFlag; }
  bool IsLaunchAdDue() const;
  void Present();
  void UpdateNextShowTime();

  Ref<AdsDisplayer> appOpenAd;
  PurchaseHandler purchaseHandler{*this};
  /// On the game clock.
  double showAtLoadedTimeout = 0;
  /// False for the whole of a run that began on a day zero that is to be skipped.
  bool internalShowFlag = false;
  bool firstLaunch = false;
  DateTime nextShowTime = Calendar::Now();
  std::set<Suspension> suspensions;
  bool cachedDisplayable = false;
};

}  // namespace kivra::ads
