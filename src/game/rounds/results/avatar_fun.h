#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

/// One row of the result board. `rank` is a rank index of `Standings`.
class AvatarFun final : public Component {
 public:
  Ref<Image> avatar;
  Ref<Text> txtUserName, txtRank, txtMoney;
  /// Grows to the right. `txtMoney` is its child and rides on its end.
  Ref<Image> moneyProgress;
  /// The widths of the bar without any money and with the most.
  float shortestBar = 0, longestBar = 0;
  /// The total that the row showed last, which its next count starts from.
  int lastWinMoney = 0;

  void Setup(Sprite ava, std::string userName, int rank, int money);
  void SetMoneyAndRank(int rank, int money);

  /// Gives the bar its starting length, from 0 to 1, and hides it.
  void HideBar(float share);
  /// Counts to `money` while the bar grows to `share` and the row moves to `place`.
  void Advance(int rank, int money, float share, const Node& place);

 private:
  Vec2 BarSize(float share) const;
};
