/*
 * Checks the rules behind the case boards by calling them directly, without a popup or a running
 * game. Each test gets its own config, so a change to it does not reach the next test. Where a
 * rule leaves room for chance, a test sets the odds to certainty or repeats the draw.
 */
#include <set>

#include "boardmode/cases/rules/ball_arcs.h"
#include "boardmode/cases/rules/boosters.h"
#include "boardmode/cases/rules/case_layout.h"
#include "boardmode/cases/rules/golden_case.h"
#include "boardmode/cases/rules/swap_plan.h"
#include "support/engine_test.h"

namespace Brevano {
namespace {

class CaseRules : public EngineTest {
 protected:
  GameConfigSO config;
};

TEST_F(CaseRules, RowsFillFromTheBottomAndEachIsCentred) {
  const CaseLayout layout(config, /*containerWidth=*/2000, /*caseCount=*/10);
  EXPECT_EQ(layout.CaseSize(), 1);
  EXPECT_EQ(layout.Height(), 3 * 164 + 2 * 50);
  // Rows of four, 270 apart, run from -405 to 405, and the last two cases are centred at -135 and
  // 135. Rows lie 164 + 50 = 214 apart, so the lowest of the three is at -214.
  EXPECT_EQ(layout.PositionOf(0), Vec2(-405, -214));
  EXPECT_EQ(layout.PositionOf(7), Vec2(405, 0));
  EXPECT_EQ(layout.PositionOf(8), Vec2(-135, 214));
  EXPECT_EQ(layout.PositionOf(9), Vec2(135, 214));

  EXPECT_NEAR(CaseLayout(config, 1080, 10).CaseSize(), 0.943, 0.001);
}

TEST_F(CaseRules, SwapsGrowFaster) {
  const std::vector<SwapStep> steps = DrawSwapRound(config, 8, 6);
  constexpr std::array kSeconds{1.6, 1.5, 1.4, 1.3, 1.2, 1.2};
  ASSERT_EQ(steps.size(), kSeconds.size());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i].seconds, kSeconds[i], 1e-4);
}

TEST_F(CaseRules, AStepUsesNoCaseTwiceAndSkipsSwapsThatLackCases) {
  // Makes the additional swaps certain. Five cases then give two pairs with one case left over,
  // and eight give three, the most in a step.
  config.additionalSwapCasePercent = 1;
  for (int caseCount = 0; caseCount <= 8; ++caseCount) {
    for (const SwapStep& step : DrawSwapRound(config, caseCount, 20)) {
      std::set<int> used;
      for (const auto& [first, second] : step.pairs) used.insert({first, second});
      EXPECT_EQ(std::ssize(step.pairs), std::min(caseCount / 2, 3));
      EXPECT_EQ(used.size(), 2 * step.pairs.size());
    }
  }
}

TEST_F(CaseRules, GoldenCasesComeByChanceOrWhenASpecialOneIsDue) {
  config.goldenCaseSpecialTriggerRatio = 1;
  struct Row {
    const char* story;
    GoldenLuck luck;
    int round;
    bool isSingleGreen;
    GoldenDraw expected;
  };
  // The special case is due once the middle number has reached the last one, from round 2 on, and
  // it moves the last number from 5 to 8. Otherwise a miss adds 0.02 to the ratio, even for a red
  // or double pick, and a hit by chance resets it to 0.1.
  for (const Row& row : {Row{"special", {0, 5, 5}, 2, true, {true, {0, 5, 8}}},
                         Row{"too early a round", {0, 5, 5}, 1, true, {false, {0.02f, 5, 5}}},
                         Row{"cooling down", {0, 5, 6}, 2, true, {false, {0.02f, 5, 6}}},
                         Row{"regular", {1.02f, 5, 6}, 2, true, {true, {0.1f, 5, 6}}},
                         Row{"red or double", {1, 5, 5}, 2, false, {false, {1.02f, 5, 5}}}}) {
    SCOPED_TRACE(row.story);
    const GoldenDraw draw = DrawGoldenCase(config, row.luck, row.round, row.isSingleGreen);
    EXPECT_EQ(draw.isGolden, row.expected.isGolden);
    EXPECT_FLOAT_EQ(draw.luckAfter.goldenCaseRatio, row.expected.luckAfter.goldenCaseRatio);
    EXPECT_EQ(draw.luckAfter.nextSpecialGolden, row.expected.luckAfter.nextSpecialGolden);
  }
}

TEST_F(CaseRules, TheFullestCasesMayBeRedButGreenWinsATie) {
  // Cases 1, 2 and 3 tie at 9 balls: green 2 goes first, then 1, the earlier of the reds.
  EXPECT_EQ(FullestCases({{0, true, 8}, {1, false, 9}, {2, true, 9}, {3, false, 9}}, 2), (std::vector{2, 1}));
  EXPECT_EQ(FullestCases({{0, true, 8}}, 2), std::vector{0});
}

TEST_F(CaseRules, AShuffleMixesFreshPooledAndOldContents) {
  // Three of the eight cases are fresh and green. Half of the other five, 2.5, come out as 3 from
  // the red pool, and 2 keep their 77 balls.
  config.boosterShuffleCaseMin = config.boosterShuffleCaseMax = 3;
  const std::vector<ChooseValiPool> pools{{.isGreenPool = false, .valiRatio = 0.5f, .valiMin = 2, .valiMax = 2}};
  const CaseContents contents = GetShuffledValisData(config, CaseContents(8, {0, false, 77}), pools);

  ASSERT_EQ(contents.size(), 8u);
  EXPECT_EQ(std::ranges::count(contents, true, &CaseContent::isGreen), 3);
  EXPECT_EQ(std::ranges::count(contents, 2, &CaseContent::ballCount), 3);
  EXPECT_EQ(std::ranges::count(contents, 77, &CaseContent::ballCount), 2);
  EXPECT_EQ(GetShuffledValisData(config, CaseContents(4), pools).size(), 4u);
}

TEST_F(CaseRules, BallsOfACaseAtTheEdgeStayOnTheScreen) {
  const Rect inside = Rect::Around({0, 0}, {10.01f, 18.41f});
  // The arcs are drawn at random, so the check is repeated 200 times, by turns for a case at
  // height 12 and one at -9.
  for (int i = 0; i < 200; ++i) {
    const BallArc arc = DrawCloseArc({5.3f, i % 2 == 0 ? 12 : -9}, /*screenMargin=*/40);
    EXPECT_TRUE(inside.Contains(arc.apex) && inside.Contains(arc.landing) && inside.Contains(arc.bounce));
    EXPECT_GE(glm::distance(arc.apex, arc.landing), 0.359f);
  }
}

}  // namespace
}  // namespace Brevano
