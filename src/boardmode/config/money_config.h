#pragma once

#include <string>
#include <vector>

#include "engine/prelude.h"
#include "engine/render/sprite.h"
#include "game/shell/game_mode.h"

namespace Brevano {

inline constexpr int kMoneySlotCount = 9;

/// Decides a money slot's colour, its sound and how many notes fly out of it.
enum class ColorRankEnum { NORMAL, SPECIAL_1, SPECIAL_2, SPECIAL_3, SPECIAL_4 };

/// What one money slot holds.
struct RoundMoneyConfig {
  int money = 0;
  /// A jackpot: hitting it earns the offer to double the gain or halve the loss.
  bool isHighMoney = false;
  ColorRankEnum colorRank = ColorRankEnum::NORMAL;

  void Fields(Archive& a) { a.Required("money", money)("isHighMoney", isHighMoney)("colorRank", colorRank); }
};

/// The money slots of one round, from left to right.
struct RoundMoneyConfigs {
  GameMode gameMode = GameMode::CLASSIC;
  int round = 0;
  std::vector<RoundMoneyConfig> roundMoneyConfigs;

  void Fields(Archive& a) {
    a.Required("gameMode", gameMode).Required("round", round).Required("roundMoneyConfigs", roundMoneyConfigs);
  }
};

struct MoneyColorConfig {
  ColorRankEnum rank = ColorRankEnum::NORMAL;
  Sprite colorSprite;

  void Fields(Archive& a) { a.Required("rank", rank).Required("colorSprite", colorSprite); }
};

struct MoneyConfig {
  int money = 0;
  std::string moneyStr;
  Sprite moneySprite;

  void Fields(Archive& a) { a.Required("money", money)("moneyStr", moneyStr)("moneySprite", moneySprite); }
};

/// How many effects go with a range of money. All ends are included.
struct MoneyDropConfig {
  int moneyRangeMin = 0;
  int moneyRangeMax = 0;
  int minCount = 0;
  int maxCount = 0;

  void Fields(Archive& a) {
    a("moneyRangeMin", moneyRangeMin)("moneyRangeMax", moneyRangeMax)("minCount", minCount)("maxCount", maxCount);
  }
};

}  // namespace Brevano
