/*
 * Checks popups, their queue, and drawers, by tapping through a simulated driver and comparing the
 * events that were noted. The fixture registers three popups under short names, each with a
 * backdrop and a panel that has a Close button. Tests let time pass so that the show and hide
 * animations can finish before they look at the result.
 */
#include "engine/screens/popup.h"
#include "engine/screens/view.h"
#include "support/widget_test.h"

namespace {

class Screens : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Game time stands still throughout, so animations, the queue and the automatic hiding must
    // all run on a clock that the scale does not reach.
    Time::SetScale(0);
    for (const char* name : {"A", "B", "C"}) {
      Popups::Register(name, [this](Node& node) { BuildDialog(node.Add<Popup>()); });
    }
  }

  void BuildDialog(Showable& dialog) {
    dialog.backdrop = dialog.node->AddChild("Backdrop").Stretch();
    dialog.content = AddBox(*dialog.node, "Panel", {600, 600});
    // The dialog is also the owner of the connection, so the handler, which holds a plain
    // reference to it, is not called once it is destroyed.
    AddButton(*dialog.content, "Close").onClick.Connect(dialog, [&dialog] { dialog.Hide(); });
  }

  static std::string VisibleNames() {
    std::string names;
    for (const Ref<Popup>& popup : Popups::Visible()) names += popup->Name();
    return names;
  }
};

TEST_F(Screens, APopupLivesThroughItsFourEventsAndBlocksUntilItIsGone) {
  AddButton(*canvas, "Behind", {0, 600});
  EXPECT_FALSE(Popups::Create("Unknown"));
  const Ref<Popup> popup = Popups::Create("A");
  Note(popup->onShowStarted, "show");
  Note(popup->onShowFinished, "shown");
  Note(popup->onHideStarted, "hide");
  Note(popup->onHideFinished, "hidden");
  popup->Show();
  EXPECT_EQ(TakeEvents(), Events{"show"});
  Seconds(0.5);
  EXPECT_EQ(popup->content->Scale(), Vec2(1));

  driver.TapButton("A/Panel/Close");
  // These two taps come while the popup is hiding. Neither may raise an event, not even the
  // second, which lands on the button behind it.
  driver.Tap(kMiddle);
  driver.Tap(kMiddle + Vec2(0, 600));
  EXPECT_EQ(TakeEvents(), (Events{"shown", "Close", "hide"}));

  Seconds(0.5);
  EXPECT_FALSE(popup);
  driver.TapButton("Behind");
  EXPECT_EQ(events, (Events{"hidden", "Behind"}));
}

TEST_F(Screens, QueuedPopupsTakeTurnsBeneathALaterUnqueuedOne) {
  std::vector<int> counts;
  Popups::QueueChanged().Connect(scope, [&] { counts.push_back(Popups::QueueCount()); });
  const Ref<Popup> first = Popups::Show("A");
  const Ref<Popup> second = Popups::Show("B");
  Popups::Show("C", Queued::No);
  EXPECT_EQ(VisibleNames(), "AC");
  EXPECT_FALSE(second->node->IsActiveSelf());

  first->Hide();
  Seconds(1);
  // The names come in order of showing, not of stacking: B took its turn last but stands beneath
  // C, so only C's button can be found.
  EXPECT_EQ(VisibleNames(), "CB");
  EXPECT_TRUE(driver.FindButton("C/Panel/Close"));
  EXPECT_FALSE(driver.FindButton("B/Panel/Close"));

  Popups::HideAll();
  Seconds(1);
  EXPECT_EQ(VisibleNames(), "");
  // Only queued popups count: A makes 1, B makes 2, A's hiding leaves 1 and HideAll 0. C never
  // changes the number.
  EXPECT_EQ(counts, (std::vector{1, 2, 1, 0}));
}

TEST_F(Screens, TheQueueSurvivesPopupsThatLeaveOutOfTurn) {
  const Ref<Popup> destroyed = Popups::Show("A");
  const Ref<Popup> withdrawn = Popups::Show("B");
  const Ref<Popup> shy = Popups::Show("B");
  Popups::Show("C");
  // Hides the popup from within its own show event, so it gives up its turn just as it gets it.
  // The queue must still move on to C.
  shy->onShowStarted.Connect(scope, [&] { shy->Hide(); });

  withdrawn->Hide();
  destroyed->node->Destroy();
  Seconds(1);
  EXPECT_EQ(VisibleNames(), "C");
  EXPECT_EQ(Popups::QueueCount(), 1);
  EXPECT_EQ(Popups::Root().ChildCount(), 1);
}

TEST_F(Screens, APopupHidesByItselfOrByATapBesideItsPanel) {
  const Ref<Popup> toast = Popups::Show("A");
  toast->autoHideAfter = 1;
  Seconds(1.2);
  // The second starts once the popup is fully shown, not at the call, so after 1.2 seconds it is
  // still there.
  EXPECT_FALSE(toast->IsHiding());
  Seconds(0.5);
  EXPECT_FALSE(toast);

  const Ref<Popup> dialog = Popups::Show("B");
  dialog->hideOnBackdropTap = true;
  Seconds(0.5);
  // The panel reaches 300 from the middle each way, so this tap is still on it.
  driver.Tap(kMiddle + Vec2(250, 250));
  EXPECT_FALSE(dialog->IsHiding());
  driver.Tap(Vec2(20, 20));
  EXPECT_TRUE(dialog->IsHiding());
}

TEST_F(Screens, ADrawerIsFoundClosedAndReturnsToItsPlaceWhenReopenedHalfWay) {
  canvas->Build("Quests", [this](Node& node) { BuildDialog(node.Stretch().Add<Drawer>()); });
  Frames();
  const Ref<Drawer> drawer = Drawer::Find("Quests");
  ASSERT_TRUE(drawer);
  EXPECT_FALSE(drawer->node->IsActiveSelf());
  Note(drawer->onHideFinished, "closed");

  drawer->Open();
  // Closed, the panel is 600 wide and lies just beyond the left edge, which puts its centre at
  // -300.
  EXPECT_NEAR(Driver::CentreOf(*drawer->content).x, -300, 0.1);
  Seconds(0.5);
  drawer->Close();
  // Long enough to be on the way but not to arrive. The half-closed position must not be taken for
  // the drawer's place when it opens again.
  Frames(6);
  drawer->Open();
  Seconds(0.5);
  EXPECT_EQ(drawer->content->Position(), Vec2(0));

  driver.TapButton("Close");
  Seconds(0.5);
  EXPECT_TRUE(drawer->IsClosed());
  // A single "closed": the hiding that was cut short by reopening never reports that it finished.
  EXPECT_EQ(events, (Events{"Close", "closed"}));
}

}  // namespace
