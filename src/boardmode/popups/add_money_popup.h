#pragma once

#include <string_view>

#include "boardmode/popups/money_count_popup.h"
#include "game/shell/money_offer.h"

namespace Brevano {

/// What a drop won or lost. After a jackpot it offers to double the gain or halve the loss. A tap anywhere continues.
class AddMoneyPopup final : public MoneyCountPopup {
 public:
  static constexpr const char* kPopupName = "AddMoney";

  Ref<Node> div2RewardBtn;
  Color colorPositive;
  Color colorNegative;
  /// The headings and decoration of a gain and of a loss.
  Ref<Node> gainLook;
  Ref<Node> lossLook;

  /// With the amount that the player accepted, without its sign.
  Signal<int> onContinue;

  /// A sum of 0 counts as a loss. A loss shows and reports only what `moneyInGame` can really lose, and halving it is
  /// offered only when that saves something.
  static Ref<AddMoneyPopup> Show(int money, bool showAdsReward, int moneyInGame = kNoFloor);
  static bool IsPointerOverUIWithTag(std::string_view tag, Vec2 screenPosition);

  void OnDiv2Reward() { ChangeTo(offer.rewarded); }

  void SetParams(const kivra::Params& params) override;
  void OnFrame() override;

 private:
  void OnShow() override;
  void Report() override { onContinue.Raise(finalMoney); }
  Routine DoWinCalc();

  bool isPositive = true;
  bool showAdsReward = true;
  MoneyOffer offer;
};

}  // namespace Brevano
