#pragma once

#include <string>
#include <vector>

#include "engine/render/text.h"
#include "ui/base_popup.h"

namespace Brevano {

/// What the popups after a drop and after a game share: an amount that counts up, an offer to change it for a rewarded
/// advertisement, and a way on that works once.
class MoneyCountPopup : public kivra::BasePopup {
 public:
  Ref<Text> txtMoney;
  Ref<Node> continueBtn;
  Ref<Node> x2RewardBtn;
  Ref<Node> nativeAds;

  int FinalMoney() const { return finalMoney; }

  void OnContinue();
  virtual void OnX2Reward();

  void OnFrame() override;

 protected:
  void OnShow() override;
  void OnWillHide() override;
  /// Tells the caller the result.
  virtual void Report() = 0;

  /// Springs `panel` in from nothing, and lets it stand a moment before anything counts.
  Routine PopIn(Ref<Node> panel);
  /// Counts up to the amount, then shows `offer`, if there is one, and the continue button.
  Routine CountUp(Ref<Node> offer);
  /// Takes the offer away and counts to its result.
  Routine ChangeTo(int money);

  int finalMoney = 0;
  /// Before the amount.
  std::string sign;

 private:
  Routine Count(int from);

  Ref<Node> shownOffer;
  bool canContinue = false;
};

}  // namespace Brevano
