/*
 * Checks the layout helpers on a test canvas by changing the screen, the children or the pointer
 * and reading the sizes, positions and offsets that result. Most layout is worked out during a
 * frame, so frames are run before the results are read.
 */
#include "engine/app/driver.h"
#include "engine/render/screen.h"
#include "support/widget_test.h"
#include "ui/layout/fitters.h"
#include "ui/layout/forward_parent_drag.h"
#include "ui/layout/safe_area.h"

namespace kivra {
namespace {

using LayoutHelpers = WidgetTest;

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(LayoutHelpers, ASafePanelFollowsTheScreenAndItsChildReachesBackOut) {
  auto& safe = canvas->AddChild("Safe").Stretch().Add<SafeArea>();
  Node& reaching = safe.node->AddChild("Reaching");
  reaching.Add<InvertSafeArea>();
  Note(safe.onApplied, "applied");
  Frames(2);
  EXPECT_FALSE(safe.ApplyingSafeArea());

  Screen::SetSafeArea({{108, 96}, {864, 1632}});
  Frames(3);
  // An area with a NaN in it is ignored: the panel keeps its 864 by 1632, and the one event noted
  // is from the valid area before.
  Screen::SetSafeArea({{NAN, 0}, {1080, 1920}});
  Frames();
  EXPECT_EQ(TakeEvents(), Events{"applied"});
  EXPECT_TRUE(safe.ApplyingSafeArea());
  ExpectNear(safe.Panel().Size(), {864, 1632});
  ExpectNear(reaching.Size(), canvas->Size());
  ExpectNear(reaching.WorldPosition(), canvas->WorldPosition());

  Screen::SetSafeArea({{108, 96}, {864, 1632}});
  // The setter works at once, with no frame in between, whereas conformY below is a plain field
  // and needs ForceRefresh.
  safe.SetApplyBottom(false);
  EXPECT_EQ(safe.Panel().AnchorMin(), Vec2(0));
  ExpectNear(reaching.Size(), canvas->Size());

  safe.conformY = false;
  safe.ForceRefresh();
  EXPECT_FALSE(safe.ApplyingSafeArea());
}

TEST_F(LayoutHelpers, ASquareIsAsWideAsTheCanvasIsHigh) {
  // The anchors stretch the node to the canvas height of 1920. The helper sets the width to match
  // and brings the offset of 30 back to 0.
  Node& square = canvas->AddChild("Square").SetAnchors(Anchor::kBottom, Anchor::kTop).SetPosition({30, 0});
  square.Add<KeepSquareRatio>();
  Frames(2);
  ExpectNear(square.Size(), Vec2(1920));
  ExpectNear(square.Position(), Vec2(0));
}

TEST_F(LayoutHelpers, AFittedGridCentresItsLastLine) {
  Node& box = canvas->AddChild("Grid");
  auto& grid = box.Add<GridLayoutGroupExt>();
  grid.constraint = GridLayout::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  auto& fitter = box.Add<FixContentSizeFitter>(SizeFitter::Fit::PreferredSize);
  Frames();
  for (int i = 0; i < 7; ++i) box.AddChild("Cell");
  Frames();
  fitter.SetVerticalFit(SizeFitter::Fit::PreferredSize);
  Frames();
  // Seven cells in three columns make lines of 3, 3 and 1. At 100 a cell the box is 300 square,
  // the lines lie at 100, 0 and -100, and the single last cell sits at x 0 instead of at the left.
  ExpectNear(box.Size(), {300, 300});
  ExpectNear(box.Child(6).LocalPosition(), {0, -100});
}

TEST_F(LayoutHelpers, AnInnerScrollViewKeepsOnlyTheDragsAlongItsAxis) {
  auto& outer = AddBox(*canvas, "Outer", Vec2(800)).Add<ScrollView>();
  outer.content = AddBox(*outer.node, "Content", {800, 4000});
  auto& inner = AddBox(*outer.content, "Inner", {800, 4000}).AddWith<ScrollRectExt>([](ScrollRectExt& row) {
    row.content = AddBox(*row.node, "Content", Vec2(4000));
    row.horizontal = true;
    row.vertical = false;
  });
  // Without inertia an offset stands still after its drag and cannot spoil the comparison in the
  // next case.
  outer.inertia = inner.inertia = false;

  struct Case {
    Vec2 move;
    bool isOuter;
  };
  // The inner view fills the outer content, so each drag begins on it. A mostly vertical one is
  // handed to the outer view, and a tie, as in 150 by 150, stays with the inner.
  for (const Case& each : {Case{{200, 50}, false}, Case{{50, 200}, true}, Case{{150, 150}, false}}) {
    const Vec2 outerBefore = outer.Offset();
    const Vec2 innerBefore = inner.Offset();
    Driver().Drag(Vec2(600, 900), Vec2(600, 900) + each.move);
    EXPECT_EQ(outer.Offset() != outerBefore, each.isOuter);
    EXPECT_EQ(inner.Offset() != innerBefore, !each.isOuter);
  }
}

}  // namespace
}  // namespace kivra
