#pragma once

#include <string>
#include <string_view>

#include "engine/render/text.h"
#include "game/shell/money_offer.h"
#include "ui/base_popup.h"

namespace kivra::ads {
class ImmersiveAd;
class UINativeAds;
}  // namespace kivra::ads

/// Counts up what a drop has won or lost, and may offer to double the gain or halve the loss for an advertisement.
class AddMoneyDialog final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "AddMoneyDialog";

  /// Its parent is its frame.
  Ref<Text> txtMoney;
  /// While this hint shows, a tap anywhere but on an advertisement continues.
  Ref<Node> continueBtn;
  Ref<Node> x2RewardBtn;
  Ref<Node> div2RewardBtn;
  Color colorPositive, colorNegative;
  /// What halving would save.
  Ref<Text> txtDivAdsReward;
  /// What doubling would give.
  Ref<Text> txtTotalAdsReward;
  Ref<Node> txtTotalAdsRewardContainer;
  Ref<kivra::ads::ImmersiveAd> immersiveAds;
  Ref<kivra::ads::UINativeAds> nativeAds;
  /// What shows only for a gain, and only for a loss.
  Ref<Node> gainDecor, lossDecor;

  /// Called once, with the final amount, which is never negative.
  Callback<int> onContinue;

  /// `money` is negative for a loss. The dialog shows only what `moneyInGame` can really lose, and offers to halve a
  /// loss only when that saves something; it still reports the drop's own amount, which the booking floors at 0.
  static Ref<AddMoneyDialog> Show(int money, bool showAdsReward, int moneyInGame = kNoFloor);

  void OnContinue();
  void OnRewardAdsClick() { continueBtn->SetActive(false); }
  void OnRewardAdsCanceled() { continueBtn->SetActive(true); }
  void OnX2Reward() { TakeReward(finalMoney * 2); }
  void OnDiv2Reward() { TakeReward(finalMoney / 2); }

  void SetParams(const kivra::Params& params) override;
  void OnFrame() override;

 private:
  void OnShow() override;
  void OnWillHide() override;
  void HideControls();
  Routine ShowNativeAd();
  Routine CountUp();
  Routine Offer();
  void TakeReward(int money);
  Routine Recount();
  /// With the sounds of counting.
  Routine Count(Ref<Text> text, std::string prefix, int from, int to);
  static bool IsPointerOverUIWithTag(std::string_view tag, Vec2 point);

  int finalMoney = 0;
  /// "+" or "-".
  std::string sign;
  bool isPositive = true;
  bool showAdsReward = true;
  /// What the amount shows, before and after the reward.
  MoneyOffer offer;
  Routine counting;
};
