/*
 * Runs a screen whose amount counts up before the player may go on. The coroutines change the
 * amount and set canContinue; OnFrame turns that flag into the state of the continue button. Count
 * reads finalMoney as its goal, so the amount has to be set before it starts.
 */
#include "boardmode/popups/money_count_popup.h"

#include "ads/ads.h"
#include "boardmode/money.h"
#include "boardmode/sound/sound_manager.h"
#include "game/shell/ads/vip_ads.h"
#include "game/shell/money_text.h"

namespace Brevano {
namespace {

constexpr float kAdsDelay = 2;
constexpr float kOvershoot = 1.2f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kSettleSeconds = 0.3f;
constexpr float kHoldSeconds = 0.8f;
constexpr float kCountSeconds = 1;
constexpr float kContinueDelay = 0.1f;

}  // namespace

void MoneyCountPopup::OnShow() {
  txtMoney->SetText("$ 0");
  continueBtn->SetActive(false);
  x2RewardBtn->SetActive(false);
  // The popup may already be closing after two seconds, and then no advertisement should appear.
  Tween::DelayedCall(this, kAdsDelay, [this] { VipAds::ShowUnlessVip(*nativeAds, !UIPopup().IsHiding()); });
}

void MoneyCountPopup::OnWillHide() { nativeAds->SetActive(false); }

Routine MoneyCountPopup::PopIn(Ref<Node> panel) {
  panel->SetScale(0);
  co_await Tween::Sequence(panel)
      .Append(Tween::Scale(panel, kOvershoot, kGrowSeconds))
      .Append(Tween::Scale(panel, 1, kSettleSeconds).Ease(Ease::OutBounce));
  co_await GameSeconds(kHoldSeconds);
}

Routine MoneyCountPopup::CountUp(Ref<Node> offer) {
  co_await Count(0);
  shownOffer = offer;
  if (offer) {
    offer->SetActive(true);
    co_await UnscaledSeconds(kContinueDelay);
  }
  canContinue = true;
}

void MoneyCountPopup::OnX2Reward() { ChangeTo(SumOf(finalMoney, finalMoney)); }

Routine MoneyCountPopup::ChangeTo(int money) {
  // Withdrawn until the new amount has been counted, so the player can't leave halfway.
  canContinue = false;
  if (shownOffer) shownOffer->SetActive(false);
  // The exchange stores the new amount and hands back the old one before Count runs: 500 doubled
  // counts from 500 to 1000.
  co_await Count(std::exchange(finalMoney, money));
  canContinue = true;
}

Routine MoneyCountPopup::Count(int from) {
  PlaySfx("sfx_moneycount_1s");
  co_await CountMoney(txtMoney, from, finalMoney, kCountSeconds, sign + "$ ");
  PlaySfx("sfx_moneycountdone");
}

/// However an advertisement ends, the button is back afterwards.
void MoneyCountPopup::OnFrame() {
  continueBtn->SetActive(canContinue && !kivra::ads::Ads::IsShowing(kivra::ads::AdsType::REWARDED));
}

void MoneyCountPopup::OnContinue() {
  // A second tap during the hiding stops here, so the result is reported once.
  if (UIPopup().IsHiding()) return;
  Report();
  Hide();
}

}  // namespace Brevano
