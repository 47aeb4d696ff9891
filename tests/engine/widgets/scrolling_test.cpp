/*
 * Drives scroll views and recycling lists with simulated drags, wheel turns and flings. Offsets
 * grow from the start of the content towards its end, and the rows in sight are read back as a
 * string of names. Since a row is renamed when it is filled, that string shows both which rows are
 * there and that they were filled for the right index.
 */
#include "engine/widgets/recycling_list.h"
#include "support/widget_test.h"

namespace {

class Scrolling : public WidgetTest {
 protected:
  ScrollView& AddScrollView() {
    ScrollView& view = AddBox(*canvas, "Scroll", {600, 600}).Add<ScrollView>();
    // Held at the top, so offset 0 shows the top edge and 3000 - 600 = 2400 is the far end.
    view.content = AddBox(*view.node, "Content", {600, 3000}).SetAnchor(Anchor::kTop).SetPivot(Anchor::kTop);
    return view;
  }

  /// Each row is named for the index that it was last filled with.
  RecyclingList& AddList() {
    RecyclingList& list = AddBox(*canvas, "List", {400, 400}).Add<RecyclingList>();
    list.rowTemplate = Template("Row", [](Node&) {});
    list.onFill.Connect(scope, [](Node& row, int index) { row.name = std::to_string(index); });
    return list;
  }

  static std::string Shown(const RecyclingList& list) {
    std::string names;
    for (const auto& row : list.VisibleRows()) names += row.node->name + " ";
    return names;
  }
};

TEST_F(Scrolling, ADragFromAButtonScrollsWithoutClickingAndCoastsToRest) {
  Time::SetScale(0);
  ScrollView& view = AddScrollView();
  // 1200 above the content's middle is 300 below its top, which is the middle of the view, where
  // the drag begins.
  Button& button = AddButton(*view.content, "Row", {0, 1200});
  driver.TapButton("Row");
  driver.Drag(kMiddle, kMiddle + Vec2(0, 200));
  // The one event comes from the tap; the drag has added none.
  EXPECT_EQ(events, Events{"Row"});
  EXPECT_FALSE(button.IsPressed());

  const float released = view.Offset().y;
  EXPECT_NEAR(released, 200, 40);
  ASSERT_TRUE(driver.StepUntil([&] { return view.velocity == Vec2(0); }));
  EXPECT_GT(view.Offset().y, released + 200);
  EXPECT_EQ(view.Offset().x, 0);
}

TEST_F(Scrolling, SpringsBackFromBothEndsAndTheWheelStopsAtThem) {
  ScrollView& view = AddScrollView();
  driver.Drag(kMiddle, kMiddle - Vec2(0, 280));
  EXPECT_LT(view.Offset().y, -50);
  Seconds(2);
  EXPECT_NEAR(view.Offset().y, 0, 0.1);

  // Fast enough to run past the end at 2400 and be brought back.
  view.velocity = {0, 20000};
  Seconds(3);
  EXPECT_NEAR(view.Offset().y, 2400, 0.1);

  driver.Scroll(kMiddle, {0, 100});
  Seconds(0.3);
  EXPECT_NEAR(view.NormalizedPosition().y, 1, 0.001);
}

TEST_F(Scrolling, AListKeepsOnlyTheRowsInSightInEveryDirection) {
  using enum RecyclingList::Direction;
  const std::pair<RecyclingList::Direction, Vec2> starts[]{
      {TopToBottom, {0, 1}}, {BottomToTop, {0, -1}}, {LeftToRight, {-1, 0}}, {RightToLeft, {1, 0}}};
  for (const auto& [direction, towardsStart] : starts) {
    RecyclingList& list = AddList();
    list.direction = direction;
    list.sizeOfRow = [](int index) { return index % 2 == 0 ? 100.f : 200.f; };
    list.Reset(1000);
    // 100 + 200 + 100 fill the 400 exactly, so a fourth row is not yet in sight.
    EXPECT_EQ(Shown(list), "0 1 2 ");

    list.JumpTo(501);
    EXPECT_EQ(Shown(list), "501 502 503 ");
    // Row 501 is 200 long and lies against the starting edge, 200 from the middle, so its centre
    // is 100 from it.
    EXPECT_LT(glm::distance(Driver::CentreOf(*list.RowAt(501)), kMiddle + towardsStart * 100.f), 0.1);
    EXPECT_EQ(list.content->ChildCount(), 3);

    list.Reset(2);
    EXPECT_EQ(Shown(list), "0 1 ");
  }
}

TEST_F(Scrolling, RowsAppendedFromTheLastFillKeepTheFlingGoing) {
  RecyclingList& list = AddList();
  // Joins the handler from AddList, which still names the rows. The list thus grows while it is
  // being filled: filling row 1 of 2 makes it 5 long.
  list.onFill.Connect(scope, [&](Node&, int index) {
    if (index == list.Count() - 1) list.Append(3);
  });
  list.Reset(2);
  EXPECT_EQ(Shown(list), "0 1 2 3 ");
  list.velocity = {0, 3000};
  Seconds(1);
  EXPECT_GT(list.VisibleRows().front().index, 10);
}

TEST_F(Scrolling, AnEasedScrollEndsOnItsRowWithFullProgress) {
  RecyclingList& list = AddList();
  list.spacing = 10;
  list.Reset(50);
  float progress = 0;
  // Offset and pivot of 1 put the end of row 20 at the end of the list. Four rows and three gaps
  // take 430 of the 400, so row 17 is partly cut off.
  list.ScrollTo(20, 1, {.offset = 1, .pivot = 1}, {scope, [&](float t) { progress = t; }});
  Seconds(1.1);
  EXPECT_EQ(progress, 1);
  EXPECT_EQ(Shown(list), "17 18 19 20 ");
}

}  // namespace
