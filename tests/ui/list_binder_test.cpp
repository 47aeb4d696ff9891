/*
 * Binds lists of numbers to rows under a canvas and checks which rows are reused, hidden,
 * destroyed or replaced. The fixture leaves one inactive row under the canvas for the binder to
 * work from. Each Row keeps the number it was given, and Shown reads the numbers back from the
 * rows in view.
 */
#include "ui/list_binder.h"

#include "support/widget_test.h"

namespace kivra {
namespace {

using Numbers = std::vector<int>;

struct Row final : BaseUIData<int> {
  int shown = 0;

  void SetData(const int& data) override { shown = data; }
};

Template RowNamed(std::string name) {
  return Template(std::move(name), [](Node& root) { root.Add<Row>(); });
}

class ByParity final : public UIListContainer<int, Row> {
  Template GetPrefab(const int& element, int) override { return RowNamed(element % 2 ? "Odd" : "Even"); }
};

class ListBinding : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    RowNamed("Row").Instantiate(canvas).SetActive(false);
  }

  Numbers Shown() {
    // Destroyed rows leave at the end of a frame, so one has to pass before the rows are
    // collected.
    Frames();
    Numbers numbers;
    for (const Ref<Row>& row : canvas->GetAllInChildren<Row>()) numbers.push_back(row->shown);
    return numbers;
  }

  UIListContainer<int, Row> binder;
};

TEST_F(ListBinding, ReusesRowsAndHidesTheSurplus) {
  Numbers updated;
  binder.SetList(canvas, Numbers{1, 2, 3}, [&](Row& row) { updated.push_back(row.shown); });
  EXPECT_EQ(updated, (Numbers{1, 2, 3}));
  const auto rows = binder.UIList();

  binder.SetList(canvas, Numbers{4});
  EXPECT_EQ(Shown(), Numbers{4});
  binder.SetList(canvas, Numbers{5, 6, 7});
  EXPECT_EQ(Shown(), (Numbers{5, 6, 7}));
  // The same three rows are back, so the two that the list of one did not need were hidden and
  // kept.
  EXPECT_EQ(binder.UIList(), rows);

  // A bind without a container changes neither the rows nor the stored list.
  binder.SetList(nullptr, Numbers{8});
  EXPECT_EQ(Shown(), (Numbers{5, 6, 7}));
  EXPECT_EQ(binder.List(), (Numbers{5, 6, 7}));
}

TEST_F(ListBinding, ASecondBindInAFrameSkipsTheRowsThatAreGoing) {
  binder.destroyRedundant = true;
  // No frame passes between these binds, so rows given up by the empty list are still children
  // when 4, 5 and 6 arrive. Reusing one of them would lose its number at the end of the frame.
  for (const Numbers& list : {Numbers{1, 2, 3}, Numbers{}, Numbers{4, 5, 6}}) binder.SetList(canvas, list);
  EXPECT_EQ(Shown(), (Numbers{4, 5, 6}));

  for (const Numbers& list : {Numbers{1}, Numbers{7, 8, 9}}) {
    // This callback fills the row itself from number and index: 8 at index 1 gives 81.
    binder.SetList(*canvas, list, [](int number, Row& row, int index) { row.shown = number * 10 + index; });
  }
  EXPECT_EQ(Shown(), (Numbers{70, 81, 92}));
}

TEST_F(ListBinding, OnlyTheComponentFormDestroysItsFirstRow) {
  binder.destroyRedundant = true;
  // The binder has no template but the first row, which therefore stays even for an empty list.
  // The component below has its own prefab and can make rows again from nothing.
  binder.SetList(canvas, Numbers{});
  Frames();
  EXPECT_EQ(canvas->ChildCount(), 1);

  auto& own = canvas->Add<UIBaseListContainer<int, Row>>();
  own.container = canvas;
  own.prefab = RowNamed("Row");
  own.destroyRedundant = true;
  own.SetList(Numbers{});
  Frames();
  EXPECT_EQ(canvas->ChildCount(), 0);
  own.SetList(Numbers{1, 2});
  EXPECT_EQ(Shown(), (Numbers{1, 2}));
  EXPECT_THROW(binder.SetList(AddBox(*canvas, "Empty", {}), Numbers{1}), std::logic_error);
}

TEST_F(ListBinding, ReplacesEachRowFromItsRecordsTemplate) {
  ByParity byParity;
  byParity.replacePrefab = true;
  const auto shared = std::make_shared<Numbers>(Numbers{2, 3});
  byParity.SetList(canvas, Numbers{1, 2});
  // The first bind made Odd then Even, and this one needs Even then Odd, so both rows must be
  // exchanged.
  byParity.SetList(canvas, shared);
  EXPECT_EQ(Shown(), *shared);
  ASSERT_EQ(canvas->ChildCount(), 2);
  EXPECT_EQ(canvas->Child(0).name, "Even");
  EXPECT_EQ(canvas->Child(1).name, "Odd");

  // The binder holds the shared list itself and not a copy, so the added number is seen without
  // another bind.
  shared->push_back(4);
  EXPECT_EQ(byParity.List().size(), 3u);
}

}  // namespace
}  // namespace kivra
