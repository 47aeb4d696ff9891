/*
 * Presents the result of a drop as a gain or a loss and counts it up, with a rewarded offer where
 * one stands. Show packs the values in the order in which SetParams reads them, and SetParams
 * settles amount, sign and offer before OnShow picks the look from them.
 */
#include "boardmode/popups/add_money_popup.h"

#include "boardmode/sound/sound_manager.h"
#include "core/extensions/list_ext.h"
#include "engine/input/input.h"
#include "engine/render/raycast.h"

namespace Brevano {

Ref<AddMoneyPopup> AddMoneyPopup::Show(int money, bool showAdsReward, int moneyInGame) {
  return ShowWithParams<AddMoneyPopup>(kPopupName, {money, showAdsReward, moneyInGame});
}

void AddMoneyPopup::SetParams(const kivra::Params& params) {
  const int money = kivra::ParamAt<int>(params, 0);
  // The third parameter may be left out, and the loss then has no floor.
  offer =
      OfferOn(params.size() > 2 ? kivra::ParamAt<int>(params, 2) : kNoFloor, money, kivra::ParamAt<bool>(params, 1));
  showAdsReward = offer.offered;
  isPositive = money > 0;
  sign = isPositive ? "+" : "-";
  finalMoney = offer.amount;
}

void AddMoneyPopup::OnShow() {
  MoneyCountPopup::OnShow();
  txtMoney->color = isPositive ? colorPositive : colorNegative;
  gainLook->SetActive(isPositive);
  lossLook->SetActive(!isPositive);
  div2RewardBtn->SetActive(false);
  DoWinCalc();
}

Routine AddMoneyPopup::DoWinCalc() {
  // Hidden while its parent pops in, so that no figure is seen before the count starts.
  txtMoney->node->SetActive(false);
  co_await PopIn(txtMoney->node->Parent());
  txtMoney->node->SetActive(true);
  PlaySfx(isPositive ? "Add_much_Money_3" : "Add_little_Money");
  const Ref<Node> offer = isPositive ? x2RewardBtn : div2RewardBtn;
  co_await CountUp(showAdsReward ? offer : nullptr);
}

void AddMoneyPopup::OnFrame() {
  MoneyCountPopup::OnFrame();
  // Presses count only once the continue button is active, so an early tap cannot skip the result.
  if (!continueBtn->IsActiveSelf() || !Input::PointerWentDown()) return;
  const Vec2 press = Input::PointerPosition();
  if (!IsPointerOverUIWithTag("Ads", press) && !IsPointerOverUIWithTag("GUI", press)) OnContinue();
}

bool AddMoneyPopup::IsPointerOverUIWithTag(std::string_view tag, Vec2 screenPosition) {
  return ListExt::HaveAny(RaycastGraphics(screenPosition), [tag](const Ref<Node>& hit) { return hit->tag == tag; });
}

}  // namespace Brevano
