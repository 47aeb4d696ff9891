/*
 * Keeps the running sum of the slots that balls enter and rolls the label up to it. The stored sum
 * takes the new total at once, while the label follows through a queue of short counts that play
 * one after another.
 */
#include "boardmode/board/money_count_ingame.h"

#include "boardmode/board/money_board.h"
#include "boardmode/money.h"
#include "boardmode/sound/sound_manager.h"
#include "game/shell/money_text.h"
#include "ui/kit/palette.h"

namespace Brevano {

std::string MoneyCountIngame::FormatMoney(int value) {
  constexpr double kMillion = 1e6;
  constexpr double kBillion = 1e9;
  if (value < kMillion) return MoneyText(value);
  return value < kBillion ? Format("$ {:.2f}M", value / kMillion) : Format("$ {:.2f}B", value / kBillion);
}

void MoneyCountIngame::DoShow(bool isShow, bool isCorrectMoney) {
  node->SetActive(isShow);
  // A count still in the queue would write over the 0 below.
  seq.Kill();
  money = 0;
  moneyText->SetText("0");
  moneyText->color = isCorrectMoney ? kit::kWon : kit::kLost;
}

void MoneyCountIngame::OnAddedMoney(Ball&, MoneyBoard& slot) {
  constexpr float kCountSeconds = 0.35f;
  const int from = std::exchange(money, SumOf(money, slot.Money()));
  PlaySfx("sfx_moneycount_1s");
  if (!seq.IsActive()) seq = Tween::Sequence(this);
  seq.Append(CountTo(this, from, money, kCountSeconds, [this](int shown) { moneyText->SetText(FormatMoney(shown)); }));
}

}  // namespace Brevano
