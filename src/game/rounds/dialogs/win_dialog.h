#pragma once

#include "engine/render/particles.h"
#include "engine/render/text.h"
#include "ui/base_popup.h"

/// The end of a game: counts up the total after each round, offers to double the winnings and pays them.
class WinDialog final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "WinDialog";

  // The parent of each of these is its row.
  Ref<Text> txtWin1, txtWin2, txtWin3;
  Ref<Text> txtWallet;
  Ref<Text> txtDash;
  Ref<ParticleEmitter> winFx;
  Ref<Node> continueBtn;
  Ref<Node> x2RewardBtn;

  static Ref<WinDialog> Show(int money1, int money2, int money3, int finalMoney);

  /// Doubles the winnings, then continues by itself.
  void X2Reward();
  /// Pays, once, and ends the game.
  void OnContinue();
  /// What `OnContinue` pays.
  int FinalMoney() const { return finalMoney; }
  void ShowNative();

  void SetParams(const kivra::Params& params) override;

 private:
  void OnShow() override;
  Routine CountUp();
  Routine CountRow(Ref<Text> amount, int money, float seconds);
  void HideButtons();

  int money1 = 0, money2 = 0, money3 = 0;
  int finalMoney = 0;
};
