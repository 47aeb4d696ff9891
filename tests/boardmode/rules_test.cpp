/*
 * Checks the rules for money, cases and the config asset directly, without playing a game. Ball
 * results go into a ledger that keeps the running total, cases are filled, chosen and turned into
 * loads of balls, and amounts are split and written as text. The config tests read the shared
 * asset for its lookups, and spoil or extend a copy of it to see what loading refuses and what the
 * editor hooks fill in.
 */
#include "boardmode/board/money_board.h"
#include "boardmode/board/money_count_ingame.h"
#include "boardmode/flow/case_contents.h"
#include "boardmode/flow/game_infos.h"
#include "boardmode/money.h"
#include "core/extensions/list_ext.h"
#include "support/engine_test.h"

namespace Brevano {
namespace {

constexpr int kMost = std::numeric_limits<int>::max();

using BoardRules = EngineTest;

// Books the entries in order, one ball each, into a single DROP_BALL phase. The phase has to be
// there first, as it is the one that collects them.
GameInfos LedgerOf(std::initializer_list<int> entries) {
  GameInfos ledger;
  ledger.Add({GamePhase::DROP_BALL});
  for (const int money : entries) ledger.BookBall(money, false);
  return ledger;
}

TEST_F(BoardRules, TotalNeverFallsBelowZeroNorOverflows) {
  // The floor applies after each ball and not to the sum: 50 - 200 stops at 0, then 30 is added.
  // The plain sum would be -120.
  EXPECT_EQ(LedgerOf({50, -200, 30}).TotalMoney(), 30);
  // The money of a phase is kept apart by sign and without the floor: 50 + 30 won and 200 lost,
  // whatever the total did.
  EXPECT_EQ(LedgerOf({50, -200, 30}).CurrentGameInfo().PhaseMoney(true), 80);
  EXPECT_EQ(LedgerOf({50, -200, 30}).CurrentGameInfo().PhaseMoney(false), -200);
  // The second kMost leaves the total at the limit instead of wrapping to a negative number, so
  // the last ball brings it to kMost - 1.
  EXPECT_EQ(LedgerOf({kMost, kMost, -1}).TotalMoney(), kMost - 1);
}

TEST_F(BoardRules, HalvingRefundsOnlyWhatWasTaken) {
  // With 50 in hand a loss of 200 takes 50, and half of it would still take everything, so nothing
  // comes back. With 150, half the loss leaves 50, and with 500 it leaves 400. Simply adding 100
  // to the total would give the first player money out of nothing.
  for (const auto [before, loss, after] : {std::array{50, 200, 0}, {150, 200, 50}, {500, 200, 400}}) {
    GameInfos ledger = LedgerOf({before, -loss});
    ledger.BookOffer(before, -loss / 2);
    EXPECT_EQ(ledger.TotalMoney(), after) << before;
  }
}

TEST_F(BoardRules, FillsAndRefillsTheCaseBoard) {
  const std::vector<ChooseValiPool> pools{{true, 0.5f, 3, 3, 6}, {false, 0.3f, 1, 1, 2}};
  CaseContents valis = GetValiList(8, pools);
  ListExt::SortAsc(valis, &CaseContent::Index);
  ASSERT_EQ(valis.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(valis[i].Index, i);
    // Shares of 0.5 and 0.3 of 8 cases fix four green and two red ones. The last two may come from
    // either pool, so their colour is left open.
    EXPECT_TRUE(i >= 6 || valis[i].isGreen == (i < 4)) << i;
    EXPECT_EQ(valis[i].isGreen, valis[i].ballCount >= 3);
  }

  const CaseContents kept = WithoutChosen(valis, {valis[2], valis[5]});
  // The places 2 and 5 that the chosen cases left are filled first, and the ninth case gets the
  // new index 8.
  EXPECT_EQ(ListExt::Map(GetAdditionalValiList(kept, 9, pools, 4), [](auto& added) { return added.Index; }),
            (std::vector{2, 5, 8}));
}

TEST_F(BoardRules, TurnsChosenCasesIntoDrops) {
  // Green drops before red whatever the order of choosing. Cases of one colour are added up, 3 + 4
  // = 7, and a colour that was not chosen gives no load.
  EXPECT_EQ(LoadsOf({{0, false, 3}, {1, true, 7}}), (ChosenLoads{{true, 7}, {false, 3}}));
  EXPECT_EQ(LoadsOf({{0, false, 3}, {1, false, 4}}), (ChosenLoads{{false, 7}}));
  EXPECT_EQ(LoadsOf({{0, true, 5}}), (ChosenLoads{{true, 5}}));
}

TEST_F(BoardRules, SplitsAndWritesMoney) {
  // The remainder goes to the last part, so the parts add up to the whole. An amount smaller than
  // the number of parts gives fewer parts rather than zeros.
  EXPECT_EQ(SplitMoney(1000, 3), (std::vector{333, 333, 334}));
  EXPECT_EQ(SplitMoney(2, 5), (std::vector{1, 1}));
  EXPECT_TRUE(SplitMoney(0, 1).empty());

  // Slots have room for one decimal, so 1250 is rounded to 1.3K. The counter further down keeps
  // two, and writes 999,999 in full.
  const std::map<int, std::string> slots{
      {999, "999"}, {1000, "1K"}, {1250, "1.3K"}, {2'000'000, "2MIL"}, {1'500'000'000, "1.5B"}};
  for (const auto& [money, text] : slots) EXPECT_EQ(MoneyBoard::FormatNumber(money), text);
  EXPECT_EQ(MoneyCountIngame::FormatMoney(999'999), "$ 999,999");
  EXPECT_EQ(MoneyCountIngame::FormatMoney(1'250'000), "$ 1.25M");
}

TEST_F(BoardRules, LookUpsFallBackOnFirstEntries) {
  const GameConfigSO& config = GameConfigSO::Require();
  EXPECT_EQ(config.GetLevelConfig(GameMode::QUENDEL).gameMode, GameMode::CLASSIC);
  EXPECT_EQ(config.GetRoundMoneyConfigs(GameMode::PREMIUM, 2).round, 2);
  // The addresses are compared to show that the unknown round 9 yields the very entry of round 1,
  // not one that looks like it.
  EXPECT_EQ(&config.GetRoundMoneyConfigs(GameMode::PREMIUM, 9), &config.GetRoundMoneyConfigs(GameMode::PREMIUM, 1));
}

TEST_F(BoardRules, RefusesAnAssetThatCouldNotBePlayed) {
  using Spoil = void (*)(GameConfigSO&, std::vector<GamePhaseConfig>&);
  // Maps a part of the expected message to the edit that provokes it. The edits go by position, so
  // they depend on the phase order of the first level, where index 4 has to be a phase with pools
  // of cases.
  const std::map<std::string, Spoil> faults{
      {"END phase", [](auto&, auto& phases) { phases.pop_back(); }},
      {"no case before it", [](auto&, auto& phases) { phases.erase(phases.begin() + 1); }},
      {"one ball or more", [](auto&, auto& phases) { phases[4].chooseValiPools[0].valiMin = 0; }},
      {"a pool to fill", [](auto&, auto& phases) { phases[4].chooseValiPools.clear(); }},
      {"fewer cases", [](auto&, auto& phases) { phases[4].valiCount = 99; }},
      {"9 money slots", [](auto& config, auto&) { config.roundMoneyConfigs[0].roundMoneyConfigs.pop_back(); }},
      {"no colour", [](auto& config, auto&) { config.moneyColorConfigs.pop_back(); }},
  };
  for (const auto& [complaint, spoil] : faults) {
    // A fresh copy for each fault, so that the faults do not add up and the shared config stays
    // whole for the others.
    GameConfigSO config = GameConfigSO::Require();
    spoil(config, config.levelConfigs[0].gamePhaseConfigs);
    try {
      // The copy is written out and read back because the complaint is raised on reading. Writing
      // lets the fault through.
      Archive::Read<GameConfigSO>(Archive::Write(config));
      ADD_FAILURE() << "Accepted: " << complaint;
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(complaint), std::string::npos) << error.what();
    }
  }
}

TEST_F(BoardRules, EditorHooksFillNewEntries) {
  GameConfigSO config = GameConfigSO::Require();
  // Recorded before the new level is added, so that the change hook has the old length to compare
  // with.
  config.SyncLevelConfigsArrayLengthSnapshot();
  config.levelConfigs.emplace_back();
  config.OnLevelConfigsArrayChanged();
  LevelConfig& level = config.levelConfigs.back();
  EXPECT_EQ(level.gameMode, GameMode::VIP);

  std::vector<GamePhaseConfig>& phases = level.gamePhaseConfigs;
  phases.insert(phases.end(), {{GamePhase::ROUND_TRANSITION}, {GamePhase::CHOOSE_VALI}});
  level.OnGamePhaseConfigsChanged();
  // The round transition is the last but one phase and gets the number of the round that it opens,
  // which is now the last one.
  EXPECT_EQ(phases.end()[-2].round, level.RoundCount());
  EXPECT_EQ(phases.back().valiCount, 12);
  EXPECT_EQ(phases.back().AllValiWeight(), 10);
}

}  // namespace
}  // namespace Brevano
