/*
 * Offers a choice between one ball and a bonus drop, and holds the round until it is made.
 * `OfferBonus` shows the buttons and waits for `hasSelectBonus`, which a tap sets by way of
 * `BonusBall_Click`, `PressBonusButton` and `ChooseBonus`; in auto play a random draw decides
 * instead. `isClickedBtn` bars further taps while an answer is on its way, and `hasSelectBonus`
 * bars them once it is in.
 */
#include "ads/ads.h"
#include "game/rounds/game_manager.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/data/user_property.h"

namespace {

constexpr float kVipRise = 1.3f * RoundsStage::kPixelsPerUnit;
constexpr float kChosenRise = 0.325f * RoundsStage::kPixelsPerUnit;
constexpr int kBlinks = 6;

}  // namespace

Routine GameManager::OfferBonus(bool fitPanel) {
  if (fitPanel) {
    const bool vip = UserProperty::Vip() == 1;
    // Both are set from the panel's initial place and not its current one, so repeated offers do
    // not push it further up.
    pnlBonusBall->SetScale({1, vip ? kVipPanelScale : 1}).SetPosition(initBonusBallPnl + Vec2(0, vip ? kVipRise : 0));
  }
  ShowBonusButtons();
  // A choice left over from the last offer would end the wait below at once.
  hasSelectBonus = selectBonusBall = false;
  ShowImmersiveAds(answerImmersiveAds, false);
  UIAdsManager::Ins()->ShowNativeAds(NATIVES::BONUS_BALL_SMALL_NATIVE);

  if (isAutoPlay) {
    co_await GameSeconds(2);
    selectBonusBall = Random::Range(1, 999) % 2 == 0;
  } else {
    co_await Until([this] { return hasSelectBonus; });
  }
  if (selectBonusBall && bonusBallButton->IsActiveSelf()) co_await CelebrateBonus();
  bonusBall->SetActive(false);
}

void GameManager::ShowBonusButtons() {
  // A `countQuestion` of 1 offers the single ball alone, with the hand pointing it out; 2 offers a
  // double drop, and above that a triple.
  const bool hasBonus = countQuestion > 1;
  bonusBall->SetActive(true);
  noBonusTxt->SetText("Drop 1 Ball!");
  noBonusBallButton->SetActive(true);
  bonusBallTxt->SetText(countQuestion == 2 ? "DOUBLE DROPS!!" : "TRIPLE DROPS!!!");
  bonusBallButton->SetActive(hasBonus).SetPosition(initBonusButton);

  // The punch loops forever, so the last offer's must go before the scale is reset, or it would go
  // on changing it.
  Tween::KillAll(handPickUp);
  handPickUp->SetActive(!hasBonus).SetScale(1);
  if (!hasBonus) Tween::PunchScale(handPickUp, Vec2(0.1f), 0.5f).Loops(Tween::kForever, LoopType::Yoyo).Link(game);
}

Routine GameManager::CelebrateBonus() {
  noBonusBallButton->SetActive(false);
  Tween::LocalMoveY(bonusBallButton, initBonusButton.y + kChosenRise, 0.5f).Link(game);
  co_await GameSeconds(0.5);
  // Counts from 6 down to 1, so the button is up on even counts and gone on odd ones. The last
  // count hides it, which is why it is switched on again after the loop.
  for (int blink = kBlinks; blink > 0; --blink) {
    bonusBallButton->SetActive(blink % 2 == 0);
    co_await GameSeconds(0.1);
  }
  bonusBallButton->SetActive(true);
  co_await GameSeconds(0.2);
}

void GameManager::BonusBall_Click(Ref<Node> button) {
  // The chosen button stays up a moment, and a tap on it must not ask for another advertisement.
  if (isClickedBtn || hasSelectBonus) return;
  isClickedBtn = true;
  PressBonusButton(button, [this](std::optional<bool> bonus) {
    // True and false are both answers and keep the lock until `ChooseBonus` has run. No value
    // means that the advertisement gave no reward, so the lock opens for another tap.
    if (bonus) return After(kTapDelay, [this, bonus] { ChooseBonus(*bonus); });
    isClickedBtn = false;
  });
}

// Calls `chosen` with false at once for any button but the bonus one. For that one it waits for
// the advertisement, then passes true if it was rewarded and no value if not.
void GameManager::PressBonusButton(Ref<Node> button, std::function<void(std::optional<bool>)> chosen) {
  if (button != bonusBallButton) {
    Punch(button);
    return chosen(false);
  }
  kivra::ads::Ads::ShowRewardAds(OnceInGame([button, chosen](bool rewarded) {
    if (rewarded) Punch(button);
    chosen(rewarded ? std::optional(true) : std::nullopt);
  }));
}

void GameManager::ChooseBonus(bool bonus) {
  hasSelectBonus = true;
  selectBonusBall = bonus;
  isClickedBtn = false;
  if (bonus) {
    PlayOneOf(countQuestion == 2 ? "MC_DoubleUp_" : "MC_TrippleUp_", 3);
  } else {
    PlayOneShot("MC_Drop_1_Ball_1");
  }
}
