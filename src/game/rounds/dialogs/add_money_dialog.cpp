/*
 * Splits a signed amount into a sign and a size, counts it up, may make an offer, and then waits
 * for a tap. `CountUp` does this in one routine, and taking the reward replaces it with `Recount`.
 * Two amounts run side by side: `offer` holds what the texts show, and `finalMoney` is what
 * `onContinue` receives. The hint's active state is also the gate for taps in `OnFrame`, so
 * whatever hides the hint stops the dialog from continuing.
 */
#include "game/rounds/dialogs/add_money_dialog.h"

#include "ads/widgets/immersive_ad.h"
#include "ads/widgets/ui_native_ads.h"
#include "engine/input/input.h"
#include "engine/render/raycast.h"
#include "game/rounds/dialogs/amount_frame.h"
#include "game/rounds/game_manager.h"
#include "game/shell/ads/vip_ads.h"
#include "game/shell/money_text.h"
#include "game/shell/sound/sound_manager.h"

namespace {

constexpr float kCountSeconds = 1;
// In unscaled seconds.
constexpr float kNativeAdDelay = 1;
constexpr float kOfferDelay = 0.1f;

}  // namespace

Ref<AddMoneyDialog> AddMoneyDialog::Show(int money, bool showAdsReward, int moneyInGame) {
  return ShowWithParams<AddMoneyDialog>(kPopupName, {money, showAdsReward, moneyInGame});
}

void AddMoneyDialog::SetParams(const kivra::Params& params) {
  const int money = kivra::ParamAt<int>(params, 0);
  // A `money` of -250 gives 250 here and "-" as the sign. Zero is handled as a loss, because only
  // amounts above it are positive.
  finalMoney = std::abs(money);
  isPositive = money > 0;
  sign = isPositive ? "+" : "-";
  offer =
      OfferOn(params.size() > 2 ? kivra::ParamAt<int>(params, 2) : kNoFloor, money, kivra::ParamAt<bool>(params, 1));
  // From here on the flag means that there is an offer, not merely that the caller asked for one.
  showAdsReward = offer.offered;
}

void AddMoneyDialog::OnShow() {
  BasePopup::OnShow();
  // The frame stays at nothing until `PopAmountFrame` swells it in `CountUp`.
  txtMoney->node->Parent()->SetScale(0);
  txtMoney->color = isPositive ? colorPositive : colorNegative;
  gainDecor->SetActive(isPositive);
  lossDecor->SetActive(!isPositive);
  HideControls();

  VipAds::ShowUnlessVip(*immersiveAds->node);
  immersiveAds->FetchAd();
  ShowNativeAd();
  counting = CountUp();
}

void AddMoneyDialog::OnWillHide() {
  BasePopup::OnWillHide();
  // A routine still waiting would otherwise switch the native advertisement or the hint back on
  // after the lines below.
  StopAllRoutines();
  continueBtn->SetActive(false);
  nativeAds->node->SetActive(false);
}

void AddMoneyDialog::HideControls() {
  for (const Ref<Node>& each : {continueBtn, x2RewardBtn, div2RewardBtn, txtTotalAdsRewardContainer})
    each->SetActive(false);
}

Routine AddMoneyDialog::ShowNativeAd() {
  co_await UnscaledSeconds(kNativeAdDelay);
  VipAds::ShowUnlessVip(*nativeAds->node);
}

Routine AddMoneyDialog::CountUp() {
  co_await EndOfFrame();
  co_await PopAmountFrame(*txtMoney);
  // `PopAmountFrame` switched the text off, and the count would run unseen without this.
  txtMoney->node->SetActive(true);
  co_await Count(txtMoney, sign, 0, offer.amount);
  if (showAdsReward) co_await Offer();
  continueBtn->SetActive(true);
}

Routine AddMoneyDialog::Offer() {
  x2RewardBtn->SetActive(isPositive);
  div2RewardBtn->SetActive(!isPositive);
  txtTotalAdsRewardContainer->SetActive(isPositive);
  txtTotalAdsReward->SetText(MoneyText(offer.amount, sign + "$ "));
  co_await UnscaledSeconds(kOfferDelay);

  if (isPositive) {
    txtTotalAdsReward->color = colorPositive;
    co_await Count(txtTotalAdsReward, sign, offer.amount, offer.rewarded);
  } else {
    // A loss counts up the saving from 0, hence the plus although `sign` is "-". A gain counts on
    // from the amount already shown.
    co_await Count(txtDivAdsReward, "+", 0, offer.Difference());
  }
}

// `money` is the new amount to report and comes from `finalMoney`, not from `offer`. Halving is in
// whole numbers, so a loss of 125 is reported as 62.
void AddMoneyDialog::TakeReward(int money) {
  // The offer may still be counting, and would show the hint too soon.
  counting.Stop();
  HideControls();
  finalMoney = money;
  counting = Recount();
}

// Brings back the hint but not the reward buttons, so they stay hidden after a reward.
Routine AddMoneyDialog::Recount() {
  co_await Count(txtMoney, sign, offer.amount, offer.rewarded);
  continueBtn->SetActive(true);
}

Routine AddMoneyDialog::Count(Ref<Text> text, std::string prefix, int from, int to) {
  SoundManager::Ins()->PlaySFX("sfx_moneycount_1s");
  co_await CountMoney(text, from, to, kCountSeconds, prefix + "$ ");
  SoundManager::Ins()->PlaySFX("sfx_moneycountdone");
  Tween::PunchScale(text->node, Vec2(0.12f), 0.3f, 5);
}

void AddMoneyDialog::OnFrame() {
  // A tap meant for the settings on top must not close this dialog beneath them.
  if (!continueBtn->IsActiveSelf() || !Input::PointerWentDown() || GameManager::Ins()->settingShowing) return;
  if (!IsPointerOverUIWithTag("Ads", Input::PointerPosition())) OnContinue();
}

bool AddMoneyDialog::IsPointerOverUIWithTag(std::string_view tag, Vec2 point) {
  return std::ranges::any_of(RaycastGraphics(point), [tag](const Ref<Node>& hit) { return hit->tag == tag; });
}

void AddMoneyDialog::OnContinue() {
  // The field is emptied before the callback runs, so a further call cannot report the amount
  // through it again.
  std::exchange(onContinue, nullptr)(finalMoney);
  Hide();
}
