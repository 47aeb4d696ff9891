/*
 * Builds small trees of boxes, lets the layout groups arrange them and compares sizes and centres
 * with sums worked out by hand. Positions are measured from the parent's centre with y upwards.
 * Most tests rely on Frames to lay out what changed, while the grid is rebuilt directly. The
 * progress bar is checked by its width and its label.
 */
#include "engine/render/text.h"
#include "engine/widgets/layout_groups.h"
#include "engine/widgets/progress_bar.h"
#include "support/widget_test.h"

namespace {

using Layouts = WidgetTest;
using Fit = SizeFitter::Fit;

TEST_F(Layouts, AFittedColumnFollowsItsChildrenWithoutBeingTold) {
  Node& column = AddBox(*canvas, "Column", {300, 0});
  column.Add<ColumnLayout>(10).padding = Padding::All(5);
  column.Add<SizeFitter>(Fit::Unconstrained, Fit::PreferredSize);
  Node& first = AddBox(column, "First", {100, 100});
  Node& second = AddBox(column, "Second", {100, 50});
  Frames();
  // 5 + 100 + 10 + 50 + 5 = 170. The top is at 85, so the first centre lies at 85 - 5 - 50 = 30.
  EXPECT_EQ(column.Size(), Vec2(300, 170));
  EXPECT_EQ(first.LocalPosition(), Vec2(0, 30));
  EXPECT_EQ(second.LocalPosition(), Vec2(0, -55));

  first.SetActive(false);
  Frames();
  // The inactive child gives up its spacing as well as its height, leaving 5 + 50 + 5.
  EXPECT_EQ(column.Size().y, 60);
  EXPECT_EQ(second.LocalPosition(), Vec2(0));
}

TEST_F(Layouts, ARowSharesSpareRoomAndShrinksTowardsMinimums) {
  Node& row = AddBox(*canvas, "Row", {700, 100});
  row.Add<RowLayout>().controlWidth = true;
  Node& icon = AddBox(row, "Icon", {100, 100});
  LayoutElement& element = row.AddChild("Wide").Add<LayoutElement>();
  element.minSize.x = 100;
  element.preferredSize.x = 300;
  element.flexibleSize.x = 1;

  // The icon keeps 100 of each width. 700 leaves 600 to the flexible element, 300 leaves less than
  // it prefers, and 150 would leave 50, so its minimum of 100 holds and the row overflows.
  for (const auto [room, expected] : {std::pair{700.f, 600.f}, {300.f, 200.f}, {150.f, 100.f}}) {
    row.SetSize({room, 100});
    Frames();
    EXPECT_EQ(icon.Size().x, 100);
    EXPECT_FLOAT_EQ(element.node->Size().x, expected);
  }
}

TEST_F(Layouts, WrappedTextGetsTheHeightForItsWidthInOneFrame) {
  Node& column = AddBox(*canvas, "Column", {300, 0});
  auto& layout = column.Add<ColumnLayout>();
  layout.controlWidth = layout.controlHeight = true;
  column.Add<SizeFitter>(Fit::Unconstrained, Fit::PreferredSize);
  Text& text = column.AddChild("Text").Add<Text>("Short");
  Frames();
  const float oneLine = column.Size().y;

  text.SetText("A sentence that takes several lines at this width");
  Frames();
  // The height depends on the width given in the same pass, so it must be right without a second
  // frame.
  EXPECT_GT(column.Size().y, 2 * oneLine);
  EXPECT_EQ(text.FittedFontSize(), text.fontSize);
}

TEST_F(Layouts, AGridWrapsAtItsWidth) {
  Node& grid = AddBox(*canvas, "Grid", {320, 0});
  grid.Add<GridLayout>().spacing = {10, 20};
  grid.Add<SizeFitter>(Fit::Unconstrained, Fit::PreferredSize);
  for (int i = 0; i < 4; ++i) grid.AddChild("Cell");
  Layout::Rebuild(grid);
  // Three cells of 100 and two gaps of 10 fill 320, so the fourth starts a second row: 100 + 20 +
  // 100 = 220.
  EXPECT_EQ(grid.Size().y, 220);
  EXPECT_EQ(grid.Child(2).LocalPosition(), Vec2(110, 60));
  EXPECT_EQ(grid.Child(3).LocalPosition(), Vec2(-110, -60));
}

TEST_F(Layouts, AProgressBarAnimatesItsTargetsWithinItsRange) {
  ProgressBar& progress = AddBox(*canvas, "Progress", {200, 20}).Add<ProgressBar>();
  progress.bar = progress.node->AddChild("Bar").Stretch();
  progress.labels.push_back({progress.node->AddChild("Label").Add<Text>()});
  progress.SetRange(10, 30);
  progress.duration = 1;
  // Beyond the range, so it counts as 30: the full 200 is the target and half of it is due after
  // half a second.
  progress.SetValue(99);
  Seconds(0.5);
  EXPECT_NEAR(progress.bar->Size().x, 100, 4);

  progress.SetValueInstantly(15);
  Seconds(1);
  // (15 - 10) / (30 - 10). The second that passed shows that the earlier animation no longer moves
  // the value.
  EXPECT_TRUE(driver.FindText("25%"));
}

}  // namespace
