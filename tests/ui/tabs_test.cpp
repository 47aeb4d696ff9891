/*
 * Swipes and taps a pager of three pages inside a scroll view, then a plain tab bar. The events
 * list tells who reacted: "to" when a page change starts, "at" when it arrives, and "outer drag"
 * when the parent takes the gesture. Each swipe is followed by a wait longer than the slide, so
 * the checks see the pager at rest.
 */
#include "engine/app/driver.h"
#include "support/widget_test.h"
#include "ui/scene/widget_templates.h"

namespace kivra {
namespace {

// On a page 1000 wide, 400 is enough to turn it, while the 150 of the short swipe is not.
constexpr Vec2 kLeftward{-400, 0};

/// A pager of three pages inside a scroll view.
class Paging : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    outer = AddBox(*canvas, "Outer", Vec2(1000)).Add<ScrollView>();
    outer->content = AddBox(*outer->node, "Content", {1000, 3000});
    Note(outer->onDragBegan, "outer drag");
    pages = kit::AddPages(*outer->content, "Pages", {"A", "B", "C"}, {{}, Vec2(1000)});
    pages->scrollDuration = 1;
    pages->onPageWillChange.Connect(scope, [this](UITabItem& item) { events.push_back("to " + item.Name()); });
    pages->onPageChanged.Connect(scope, [this](UITabItem& item) { events.push_back("at " + item.Name()); });
    Frames(2);
  }

  void Swipe(Vec2 move) { driver.Drag(kMiddle, kMiddle + move); }

  // Waits out the one-second slide, then wants a single active page, in place at x 0, that agrees
  // with the current tab.
  void ExpectAtRestOn(const std::string& name) {
    Seconds(1.2);
    const auto active = pages->contentContainer->GetAllInChildren<UITabContent>();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]->node->name, name);
    EXPECT_NEAR(active[0]->node->Position().x, 0, 0.01f);
    EXPECT_EQ(pages->CurrTabItem->Name(), name);
  }

  Ref<ScrollView> outer;
  Ref<UIPages> pages;
  Driver driver;
};

TEST_F(Paging, ALongSwipeTurnsThePageAndAShortOneSpringsBack) {
  // Game time stands still, so the slide must run on real time.
  Time::SetScale(0);
  Swipe(kLeftward);
  ExpectAtRestOn("B");
  Swipe({-150, 0});
  ExpectAtRestOn("B");
  Swipe(-kLeftward);
  ExpectAtRestOn("A");
  EXPECT_EQ(TakeEvents(), (Events{"to B", "at B", "to A", "at A"}));
}

TEST_F(Paging, VerticalDragsAndSwipesPastTheEndsGoToTheParent) {
  // With one visible page, A is both the first and the last: focusing index 1 does nothing, and a
  // swipe either way goes past an end.
  pages->SetVisiblePage(1);
  pages->FocusTab(1);
  for (const Vec2 move : {kLeftward, -kLeftward, Vec2(30, 200)}) {
    Swipe(move);
    ExpectAtRestOn("A");
    EXPECT_EQ(TakeEvents(), Events{"outer drag"});
    EXPECT_FALSE(outer->IsDragging());
  }
  EXPECT_GT(outer->content->Position().y, 100);
}

TEST_F(Paging, ASlideIgnoresTabsAndDragsUntilItEnds) {
  driver.TapButton("C");
  // The slide to C has just begun, so this call and the swipe leave no events.
  pages->FocusTab(1);
  Swipe(-kLeftward);
  ExpectAtRestOn("C");
  EXPECT_EQ(TakeEvents(), (Events{"to C", "at C"}));
}

TEST_F(Paging, WithoutAnimationAPageThatWasSwipedAwayComesBackInPlace) {
  Swipe(kLeftward);
  ExpectAtRestOn("B");
  // The slide left A off to the side, so showing it without animation must also put it back at x
  // 0.
  pages->playAnimation = false;
  pages->FocusTab("A");
  ExpectAtRestOn("A");
}

TEST_F(Paging, AZeroDurationStillArrives) {
  pages->scrollDuration = 0;
  pages->FocusTab(1);
  ExpectAtRestOn("B");
  EXPECT_EQ(TakeEvents(), (Events{"to B", "at B"}));
}

using TabBar = WidgetTest;

TEST_F(TabBar, ShowsOnePanelAndMovesItsCursor) {
  UITab& tabs = kit::AddTabs(*canvas, "Tabs", {"A", "B"}, {{}, Vec2(800)});
  tabs.defaultIndex = 1;
  tabs.onTabSelected.Connect(scope, [this](UITabItem& item) { events.push_back(item.Name()); });
  Frames(2);
  // Index 1 is already shown, and -1 and 2 are outside the two tabs, so none of them raises an
  // event. An unknown name throws instead.
  for (const int index : {1, -1, 2}) tabs.FocusTab(index);
  EXPECT_THROW(tabs.FocusTab("Z"), std::invalid_argument);

  auto& added = AddBox(*tabs.labelContainer, "C", {100, 50}, {0, 300}).Add<UITabItem>();
  tabs.AddTab(added, tabs.contentContainer->AddChild("C").Add<UITabContent>());
  tabs.UpdateListTab();
  Driver().TapButton("A");
  added.InvokeClick();
  Seconds(1);
  // "B" comes from the default index at the start.
  EXPECT_EQ(TakeEvents(), (Events{"B", "A", "C"}));
  EXPECT_EQ(tabs.contentContainer->GetAllInChildren<UITabContent>(), std::vector{added.tabContent});
  EXPECT_EQ(tabs.CurrTabIndex, 2);
  EXPECT_LT(glm::distance(tabs.cursor->LocalPosition(), added.node->LocalPosition()), 0.01f);
  EXPECT_EQ(tabs.cursor->Size(), added.node->Size());
}

}  // namespace
}  // namespace kivra
