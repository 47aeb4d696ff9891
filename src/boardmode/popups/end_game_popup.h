#pragma once

#include "boardmode/config/game_config.h"
#include "boardmode/popups/money_count_popup.h"
#include "engine/render/image.h"

namespace Brevano {

/// The winnings of a game, with the offer to double them.
class EndGamePopup final : public MoneyCountPopup {
 public:
  static constexpr const char* kPopupName = "Endgame";

  Ref<Image> girl;
  Ref<Node> endParticle;

  /// With the amount, and whether it was doubled.
  Signal<int, bool> onContinue;

  static Ref<EndGamePopup> Show(int totalMoney) { return ShowWithParams<EndGamePopup>(kPopupName, {totalMoney}); }

  void OnX2Reward() override;
  void SetParams(const kivra::Params& params) override { finalMoney = kivra::ParamAt<int>(params, 0); }

 private:
  void OnShow() override;
  void Report() override { onContinue.Raise(finalMoney, isWatchingAds); }
  Routine DoWinCalc();

  Ref<GameConfigSO> gameConfigSO = GameConfigSO::Ins();
  bool isWatchingAds = false;
};

}  // namespace Brevano
