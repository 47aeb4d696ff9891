/*
 * Counts up three amounts in turn, then clears them away and counts up the total, which comes from
 * the caller and is not summed here. Only then do the buttons appear. `X2Reward` doubles
 * `finalMoney` and goes on to `OnContinue` by itself. `OnContinue` is where the money is booked,
 * before the dialog hides and the welcome view returns.
 */
#include "game/rounds/dialogs/win_dialog.h"

#include "game/rounds/dialogs/amount_frame.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/data/currencies.h"
#include "game/shell/data/user_property.h"
#include "game/shell/game_event.h"
#include "game/shell/menu/welcome_view.h"
#include "game/shell/money_text.h"
#include "game/shell/sound/sound_manager.h"
#include "playerdata/local_data.h"

namespace {

constexpr float kFirstCountSeconds = 1;
constexpr float kCountSeconds = 0.5f;
/// From the start of a count to the next row.
constexpr float kRowSeconds = 0.8f;
constexpr float kDoubleSeconds = 0.25f;
// Just longer than `kDoubleSeconds`, so the doubled total has finished counting before the dialog
// starts to close.
constexpr float kContinueDelay = 0.26f;

// Scales the frame, the text's parent, to nothing; `PopAmountFrame` brings it back when the row's
// turn comes.
void HideRow(const Ref<Text>& amount) { amount->node->Parent()->SetScale(0); }

}  // namespace

Ref<WinDialog> WinDialog::Show(int money1, int money2, int money3, int finalMoney) {
  return ShowWithParams<WinDialog>(kPopupName, {money1, money2, money3, finalMoney});
}

void WinDialog::SetParams(const kivra::Params& params) {
  money1 = kivra::ParamAt<int>(params, 0);
  money2 = kivra::ParamAt<int>(params, 1);
  money3 = kivra::ParamAt<int>(params, 2);
  finalMoney = kivra::ParamAt<int>(params, 3);
}

void WinDialog::OnShow() {
  BasePopup::OnShow();
  txtDash->SetText("");
  txtDash->node->SetActive(false);
  for (const Ref<Text>& amount : {txtWin1, txtWin2, txtWin3, txtWallet}) HideRow(amount);
  HideButtons();
  CountUp();
}

void WinDialog::ShowNative() { UIAdsManager::Ins()->ShowNativeAds(NATIVES::WIN_SMALL_NATIVE); }

Routine WinDialog::CountUp() {
  co_await EndOfFrame();
  co_await CountRow(txtWin1, money1, kFirstCountSeconds);
  co_await CountRow(txtWin2, money2, kCountSeconds);
  co_await CountRow(txtWin3, money3, kCountSeconds);

  for (const Ref<Text>& amount : {txtWin1, txtWin2, txtWin3}) HideRow(amount);
  co_await CountRow(txtWallet, finalMoney, kCountSeconds);

  continueBtn->SetActive(true);
  // There is nothing to double in a total of 0.
  x2RewardBtn->SetActive(finalMoney > 0);
  winFx->node->SetActive(true);
  winFx->Play();
}

Routine WinDialog::CountRow(Ref<Text> amount, int money, float seconds) {
  co_await PopAmountFrame(*amount);
  amount->node->SetActive(true);
  SoundManager::Ins()->PlaySFX("countMoneyShort");
  // Not awaited, so the rows keep their own pace: the first counts for 1 second but the next frame
  // starts to pop up after 0.8.
  CountMoney(amount, 0, money, seconds);
  co_await GameSeconds(kRowSeconds);
}

void WinDialog::X2Reward() {
  // The button's state is the guard. `HideButtons` switches it off, so a second call returns here
  // and a total of 500 becomes 1000 but not 2000.
  if (!x2RewardBtn->IsActiveSelf()) return;
  HideButtons();
  // Needs the old total as its start, so it comes before the field is doubled.
  CountMoney(txtWallet, finalMoney, finalMoney * 2, kDoubleSeconds);
  finalMoney *= 2;
  Tween::DelayedCall(this, kContinueDelay, [this] { OnContinue(); });
}

void WinDialog::OnContinue() {
  // `X2Reward` calls this after a delay, and a call that comes while the dialog is already hiding
  // must not book the money twice.
  if (UIPopup().IsHiding()) return;
  // The total goes to both the user property and the wallet, and the two changes are grouped into
  // one save.
  kivra::LocalData::SaveTogether([this] {
    UserProperty::Money.Add(static_cast<float>(finalMoney));
    Money::AddValue(finalMoney, /*save=*/true);
  });

  Time::SetScale(1);
  HideButtons();
  winFx->node->SetActive(false);
  UIAdsManager::Ins()->HideAllAds();
  Hide();
  WelcomeView::Ins()->node->SetActive(true);
  GameEvent::onContinueGame->Raise();
}

void WinDialog::HideButtons() {
  continueBtn->SetActive(false);
  x2RewardBtn->SetActive(false);
}
