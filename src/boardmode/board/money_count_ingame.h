#pragma once

#include "boardmode/game_events.h"
#include "engine/render/text.h"

namespace Brevano {

/// Adds up the slots that balls enter, whatever their colour, for a screen that shows one drop's sum.
class MoneyCountIngame final : public Component {
 public:
  Ref<Text> moneyText;

  /// "$ 999,999", "$ 1.25M", "$ 2.00B"
  static std::string FormatMoney(int value);

  /// Starts again from 0, in green or in red.
  void DoShow(bool isShow, bool isCorrectMoney);

  void OnCreate() override { gameEventSO->OnBallReached.Connect(this, &MoneyCountIngame::OnAddedMoney); }

 private:
  void OnAddedMoney(Ball& ball, MoneyBoard& slot);

  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();
  Tween seq;
  int money = 0;
};

}  // namespace Brevano
