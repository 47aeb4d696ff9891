/*
 * Formats amounts and counts a label from one amount to another.
 */
#include "game/shell/money_text.h"

#include "core/extensions/number_ext.h"

std::string MoneyText(int money, const std::string& prefix) { return prefix + NumberExt::ToShortString(money, 9); }

std::string MoneyTextInFull(int money, const std::string& prefix) {
  // digits10 is one less than the digits of the largest int, hence the 1.
  return prefix + NumberExt::ToShortString(money, std::numeric_limits<int>::digits10 + 1);
}

Tween CountTo(Owner owner, int from, int to, float seconds, std::function<void(int)> show) {
  // Only the progress is tweened; interpolating in double keeps large amounts exact to the unit.
  return Tween::Value(std::move(owner), 0, 1, seconds, [=](double done) {
    show(static_cast<int>(std::lerp(static_cast<double>(from), static_cast<double>(to), done)));
  });
}

Tween CountMoney(Ref<Text> label, int from, int to, float seconds, std::string prefix) {
  Tween::KillAll(label);
  label->SetText(MoneyText(from, prefix));
  return CountTo(label, from, to, seconds, [label, prefix](int money) { label->SetText(MoneyText(money, prefix)); });
}
