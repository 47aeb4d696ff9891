/*
 * Sets a stat, lets simulated time pass and reads what the progress widgets then show: two bars, a
 * milestone cell and two scrolling tracks. The bars animate in stages, so some checks fall in the
 * middle of a move and others after it, and the length of each wait is part of the test. For the
 * scrolling tracks the question is whether the current value is in sight, which decides the fill,
 * the cursor and the focus button.
 */
#include <gmock/gmock.h>

#include "features/progress/scene/progress_templates.h"
#include "features/progress/user_progress.h"
#include "playerdata/user_data.h"
#include "support/sample_screen_test.h"

namespace kivra {
namespace {

// Of the sample content: an accumulating level over experience, a trophy road with premium rewards, and sparks that
// pay 50 coins every 100.
constexpr int kLevel = 11, kExperience = 12, kTrophies = 13, kPremiumRoad = 17, kSparks = 18;

using ProgressWidgets = SampleScreenTest;

TEST_F(ProgressWidgets, ALoopBarFillsToTheEndOfItsWindowThenClaimsWhatTheGainReached) {
  UIHiddenRewardProgressor& bar = kit::AddLoopBar(*canvas, kSparks, {{}, {960, 130}});
  std::vector<std::size_t> reports;
  // Notes the number of rewards in each automatic claim, so the size of the vector counts the
  // claims.
  bar.onClaimReward.Connect(*app, [&](const ConsumedRewards& granted) { reports.push_back(granted.list.size()); });
  UserData::SetStat(kSparks, 80);
  Seconds(1);
  EXPECT_EQ(bar.progressText->GetText(), "80/100");

  // The gain from 80 to 130 crosses the window's end at 100, so the bar first fills the old window
  // and then moves on to the one from 100 to 200.
  UserData::SetStat(kSparks, 130);
  Seconds(0.3);
  EXPECT_EQ(bar.progressor->Max(), 100) << "the first stage stays in the old window";
  Seconds(1);
  EXPECT_EQ(bar.progressor->Min(), 100);
  EXPECT_EQ(bar.progressor->Value(), 130);
  // Relative to the window: 130 - 100 of 200 - 100. With useRatioDisplay off, the text further
  // down shows the raw 140/200 instead.
  EXPECT_EQ(bar.progressText->GetText(), "30/100");
  EXPECT_EQ(reports, std::vector<std::size_t>{1});
  EXPECT_TRUE(UserProgress::Ins()->FindGroup(kSparks)->CanClaims().empty());

  bar.useRatioDisplay = false;
  UserData::SetStat(kSparks, 140);
  Seconds(1);
  EXPECT_EQ(bar.progressText->GetText(), "140/200");
  // 140 is still inside the window from 100 to 200, so nothing new was claimed.
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ProgressWidgets, ALevelBarRunsToTheEndOfTheOldLevelThenShowsTheNewOne) {
  UIUserProgressor& bar = kit::AddLevelBar(*canvas, kLevel, "Level ", {{}, {960, 170}});
  UserData::SetStat(kExperience, 120);
  Seconds(1);
  ASSERT_EQ(UserData::Stat(kLevel).AsInt(), 2);
  EXPECT_EQ(bar.progressor->Max(), 250);

  // 300 lies past the 250 that ends level 2. After a tenth of a second the bar must still be
  // filling the old range, and only later show 250 to 450.
  UserData::SetStat(kExperience, 300);
  Seconds(0.1);
  EXPECT_EQ(bar.progressor->Max(), 250);
  EXPECT_GT(bar.progressor->Value(), 120);
  Seconds(1);
  EXPECT_EQ(bar.progressor->Min(), 250);
  EXPECT_EQ(bar.progressor->Max(), 450);
  EXPECT_EQ(bar.progressor->Value(), 300);
  EXPECT_THAT(driver.VisibleTexts(), testing::Contains("Level 3"));
}

TEST_F(ProgressWidgets, ACellOpensItsPremiumRewardOnlyOnceThePremiumSideIs) {
  UserData::SetStat(kTrophies, 30);
  auto& cell = *kit::MilestoneCell().Instantiate(canvas).Get<UIStatProgress>();
  const auto track = UserProgress::Ins()->FindGroup(kTrophies);
  cell.SetData(track, track->Detail()->FindByRequireValue(30));
  Frames();
  EXPECT_TRUE(cell.reward->claimNode->IsActiveSelf());
  EXPECT_TRUE(cell.premiumReward->lockedNode->IsActiveSelf());

  UserData::SetStat(kPremiumRoad, 1);
  // The cell is refreshed by hand after the stat has changed.
  cell.UpdateUI();
  EXPECT_FALSE(cell.premiumReward->lockedNode->IsActiveSelf());
  driver.TapButton("Premium/Claim");
  EXPECT_TRUE(cell.premiumReward->claimedNode->IsActiveSelf());
  // Claiming the premium reward leaves the free one of the same step still to claim.
  EXPECT_TRUE(cell.reward->claimNode->IsActiveSelf());

  // On a passive track a step is reached by its number.
  UserData::SetStat(kExperience, 260);
  // 260 experience is past 250 and so makes level 3, the step looked up by its number here.
  const auto levels = UserProgress::Ins()->FindGroup(kLevel);
  cell.SetData(levels, levels->Detail()->FindByStatValue(3));
  EXPECT_FALSE(cell.reward->lockedNode->IsActiveSelf());
  EXPECT_TRUE(cell.reward->claimNode->IsActiveSelf());
}

TEST_F(ProgressWidgets, ATrackThatHidesItsValueFillsWhollyAndOffersToFocusAgain) {
  UserData::SetStat(kTrophies, 5);
  UIUserProgressorScroller& track = kit::AddProgressTrack(*canvas, kTrophies, {{}, {1000, 600}});
  Frames(3);
  const UIStatProgress& first = *track.VisibleViews().front();
  EXPECT_EQ(first.RequireValue(), 10);
  // A quarter of the way from 10 back towards 0 ends a quarter of a cell short of the first one's middle.
  Node& bar = *track.fillBar->node;
  // WorldToLocal measures from the bar's pivot; adding the part of the width left of the pivot
  // gives the distance from the left edge, the same measure as fillAmount times the width.
  const float middle = bar.WorldToLocal(first.node->WorldPosition()).x + bar.Size().x * bar.Pivot().x;
  EXPECT_NEAR(track.fillBar->fillAmount * bar.Size().x, middle - first.node->Size().x / 4, 1);
  EXPECT_FALSE(track.focusButton->node->IsActiveSelf());

  UserData::SetStat(kTrophies, 400);
  // Switching the track off and on shows it again, now placed at 400.
  track.SetEnabled(false);
  track.SetEnabled(true);
  Frames(3);
  EXPECT_EQ(track.VisibleViews().back()->RequireValue(), 400);
  track.node->Get<RecyclingList>()->JumpTo(0);
  Frames(3);
  // At the start of the list the value 400 lies beyond the visible cells, so the fill covers the
  // whole bar and the cursor has no place to stand.
  EXPECT_EQ(track.fillBar->fillAmount, 1);
  EXPECT_TRUE(track.focusButton->node->IsActiveSelf());
  EXPECT_FALSE(track.cursor->IsActiveSelf());

  driver.TapButton("Track/Focus");
  Seconds(1);
  EXPECT_FALSE(track.focusButton->node->IsActiveSelf());
  EXPECT_TRUE(track.cursor->IsActiveSelf());
}

TEST_F(ProgressWidgets, RowsTakeTheSizeOfTheirCellAndFollowTheStatAsTheyScroll) {
  UserData::SetStat(kTrophies, 5);
  UIUserProgressorOSA& rows = kit::AddProgressRows(*canvas, kTrophies, {{}, {1000, 600}});
  // Only a default: the row must still come out with the height of its own cell.
  rows.parameters.defaultItemSize = 100;
  Frames(3);
  ASSERT_TRUE(rows.IsInitialized());
  const Ref<Node> first = rows.node->Get<RecyclingList>()->RowAt(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Size().y, kit::kMilestoneRowSize.y);
  EXPECT_GT(rows.fillBar->fillAmount, 0);
  EXPECT_FALSE(rows.focusButton->node->IsActiveSelf());

  // Read again at every scroll, without the list being shown again.
  UserData::SetStat(kTrophies, 400);
  RecyclingList& list = *rows.node->Get<RecyclingList>();
  // At the end of the list the value is in sight, so there is nothing to focus on; the jump back
  // to the start turns that round.
  list.JumpTo(list.Count() - 1);
  Frames(2);
  EXPECT_FALSE(rows.focusButton->node->IsActiveSelf());
  list.JumpTo(0);
  Frames(2);
  EXPECT_EQ(rows.fillBar->fillAmount, 1);
  EXPECT_TRUE(rows.focusButton->node->IsActiveSelf());
  EXPECT_FALSE(rows.cursor->IsActiveSelf());

  driver.TapButton("Rows/Focus");
  Seconds(1);
  EXPECT_EQ(rows.VisibleItems().back()->RequireValue(), 400);
  EXPECT_TRUE(rows.cursor->IsActiveSelf());
}

}  // namespace
}  // namespace kivra
