/*
 * Fills a row of the result board and moves it to its new standing. HideBar sets the length that
 * the bar starts from; Advance then shows it and runs count, growth and move together.
 */
#include "game/rounds/results/avatar_fun.h"

#include "game/rounds/results/standings.h"
#include "game/shell/money_text.h"

void AvatarFun::Setup(Sprite ava, std::string userName, int rank, int money) {
  avatar->sprite = std::move(ava);
  txtUserName->SetText(std::move(userName));
  SetMoneyAndRank(rank, money);
}

void AvatarFun::SetMoneyAndRank(int rank, int money) {
  txtRank->SetText(Format("#{0}", Standings::PlaceOf(rank)));
  txtMoney->SetText(MoneyText(money, "$"));
}

void AvatarFun::HideBar(float share) { moneyProgress->node->SetSize(BarSize(share)).SetActive(false); }

void AvatarFun::Advance(int rank, int money, float share, const Node& place) {
  constexpr float kSeconds = 1;
  // Takes the new total at once, while the text is still counting towards it.
  const int from = std::exchange(lastWinMoney, money);
  CountTo(this, from, money, kSeconds, [this, rank](int counted) { SetMoneyAndRank(rank, counted); });
  Tween::SizeDelta(moneyProgress->node->SetActive(true), BarSize(share), kSeconds);
  Tween::LocalMove(node, place.Position(), kSeconds);
}

// Between widths of 100 and 300, a share of 0.5 gives 200; the height stays.
Vec2 AvatarFun::BarSize(float share) const {
  return {std::lerp(shortestBar, longestBar, share), moneyProgress->node->Size().y};
}
