/*
 * Puts popups, drawers, toasts and tooltips on a test canvas and checks what shows, in which
 * order, and when it goes. Templates are registered under a name, and the show calls under test
 * look them up by it. Popup hooks write into the fixture's shared events list, which TakeEvents
 * returns and empties, so each check sees only what came since the last one. Seconds and Frames
 * let time pass between a call and its effect.
 */
#include "engine/app/driver.h"
#include "support/widget_test.h"
#include "ui/base_drawer.h"
#include "ui/base_toast.h"
#include "ui/base_tooltip.h"
#include "ui/scene/notices.h"

namespace kivra {
namespace {

using enum PopupShowMethod;

/// Takes a word, and writes down each hook with it.
class Diary final : public BasePopup {
 public:
  // Holds a reference to the fixture's list, so a Diary must not outlive the test that registered
  // it.
  explicit Diary(std::vector<std::string>& lines) : lines(lines) {}

  void SetParams(const Params& params) override { word = ParamAt<std::string>(params, 0); }

 private:
  void OnShow() override { lines.push_back("show " + word); }
  void OnWillHide() override { lines.push_back("hide " + word); }

  std::vector<std::string>& lines;
  std::string word;
};

// Refuses to close when its first parameter is false. Opened without parameters, it keeps true and
// closes.
class Stubborn final : public BaseDrawer {
 public:
  bool gives = true;

  void SetParams(const Params& params) override { gives = ParamAt<bool>(params, 0); }

 private:
  bool CheckWillClose() override { return gives; }
};

class ScreenBases : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The template captures the fixture, so each popup built from it writes into the same events.
    Popups::Register("Diary", [this](Node& root) { root.Add<Diary>(events); });
  }

  static Ref<Diary> Show(const char* word, PopupShowMethod method = QUEUE) {
    return BasePopup::ShowWithParamsAndMethod<Diary>("Diary", method, {word});
  }

  // Hides the popup shown last and waits half a second, long enough for the next in the queue to
  // show. At least one popup must be visible.
  void HideFrontPopup() {
    Popups::Visible().back()->Hide();
    Seconds(0.5);
  }

  // The node's name, "News", is what BaseDrawer::Open looks for. Drawer and Stubborn sit on one
  // node, and the frames let both start before a test uses them.
  Drawer& AddDrawer() {
    Node& root = canvas->Build("News", [](Node& node) {
      node.Add<Drawer>();
      node.Add<Stubborn>();
    });
    Frames();
    return *root.Get<Drawer>();
  }

  static void RegisterToast(bool animated) {
    const Template item("Item", [animated](Node& root) {
      auto& content = root.Add<UIToastContent>();
      if (animated)
        content.completeAnimation = root.Add<TweenPlayer>().Add("", [&] { return Tween::Fade(root, 0, 1); });
    });
    // The item's template is captured by value, because this lambda runs after RegisterToast has
    // returned.
    Popups::Register("Toast", [item](Node& root) {
      root.Add<BaseToast>().toastContent = item.Instantiate(root).Get<UIToastContent>();
    });
  }

  static void RegisterTooltip() {
    Popups::Register("Tip", [](Node& root) {
      root.Add<Popup>().content = AddBox(root, "Bubble", {200, 100});
      root.Add<BaseTooltip>().offset = {10, 20};
    });
  }
};

// Turns an exception into its message, so that a call which fails to throw shows up as "no error"
// in the comparison.
template <class Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

TEST_F(ScreenBases, QueuedPopupsTakeTurnsWhileOthersOverlayOrWait) {
  Show("first");
  // QUEUE_EMPTY waits until nobody is queued, so "second", asked for later, still goes before both
  // patient ones. NO_QUEUE shows over "first" without waiting.
  Show("patient", QUEUE_EMPTY);
  Show("more patient", QUEUE_EMPTY);
  Show("second");
  Show("overlay", NO_QUEUE);
  Seconds(1);
  EXPECT_EQ(TakeEvents(), (Events{"show first", "show overlay"}));

  // The four hides take away overlay, first, second and patient. Hiding the overlay brings up
  // nothing, because "first" still has its turn.
  for (int i = 0; i < 4; ++i) HideFrontPopup();
  EXPECT_EQ(TakeEvents(), (Events{"hide overlay", "hide first", "show second", "hide second", "show patient",
                                  "hide patient", "show more patient"}));
  HideFrontPopup();
  // Nothing is queued any more, so the popup shows within the call, before a frame has passed.
  Show("at once", QUEUE_EMPTY);
  EXPECT_EQ(TakeEvents(), (Events{"hide more patient", "show at once"}));
}

TEST_F(ScreenBases, AWaitingPopupThatIsHiddenNeverShows) {
  Show("first");
  // Hiding a popup that still waits takes it out of the queue, and neither of its hooks runs.
  Show("patient", QUEUE_EMPTY)->Hide();
  HideFrontPopup();
  EXPECT_EQ(TakeEvents(), (Events{"show first", "hide first"}));
}

TEST_F(ScreenBases, OnHideCanBeReplacedAndAddedTo) {
  const Ref<Diary> popup = Show("one");
  Note(popup->onHide, "dropped");
  // Replaces the listeners connected so far, so "dropped" is never heard, while one connected
  // afterwards is kept and runs second.
  popup->SetOnHide({scope, [this] { events.push_back("replaced"); }});
  Note(popup->onHide, "added");
  HideFrontPopup();
  EXPECT_EQ(TakeEvents(), (Events{"show one", "hide one", "replaced", "added"}));
  EXPECT_FALSE(popup);
}

TEST_F(ScreenBases, UnknownNamesAndBadParametersShowNothing) {
  EXPECT_EQ(ErrorOf([] { BasePopup::Show("X"); }), "Popup X does not exist!");
  EXPECT_EQ(ErrorOf([] { BaseToast::Show("X"); }), "Toast X does not exist!");
  EXPECT_EQ(ErrorOf([&] { BaseTooltip::Show("X", *canvas); }), "Tooltip X does not exist!");
  // A drawer differs from the other three: an unknown name gives an empty reference and a logged
  // error, not an exception.
  EXPECT_FALSE(BaseDrawer::Open<Stubborn>("X"));
  EXPECT_TRUE(TakeError("Drawer X does not exist!"));

  // A number where a word is expected and a missing parameter both throw, and the check below
  // proves that no half-made popup stays behind.
  EXPECT_THROW(BasePopup::ShowWithParams("Diary", {5}), std::invalid_argument);
  EXPECT_THROW(BasePopup::ShowWithParams("Diary", {}), std::invalid_argument);
  Frames();
  EXPECT_EQ(Popups::Root().ChildCount(), 0);
}

TEST_F(ScreenBases, ADrawerClosesItselfWhileTheGameIsPausedUnlessItRefuses) {
  const Drawer& drawer = AddDrawer();
  // With game time stopped, the drawer can close only by real time. It is still open at 2.2
  // seconds and closed by 2.7.
  Time::SetScale(0);
  BaseDrawer::Open("News");
  Seconds(2.2);
  EXPECT_FALSE(drawer.IsShutToInput());
  Seconds(0.5);
  EXPECT_TRUE(drawer.IsClosed());

  BaseDrawer::OpenWithParams("News", {false});
  Seconds(4);
  EXPECT_FALSE(drawer.IsClosed());
}

TEST_F(ScreenBases, AnOldDelayClosesAReopenedDrawer) {
  Drawer& drawer = AddDrawer();
  drawer.Open();
  Seconds(1);
  drawer.Close();
  Seconds(0.7);
  // The drawer is reopened 1.7 seconds after the first opening and is closed 1 second later, at
  // 2.7. That is too soon for a delay of its own, so the first opening's delay closed it.
  drawer.Open();
  Seconds(1);
  EXPECT_TRUE(drawer.IsClosed());
}

TEST_F(ScreenBases, AToastStacksUpToItsLimitAndHidesAfterTheLastItem) {
  RegisterToast(/*animated=*/true);
  BaseToast::Show("Toast");
  Seconds(0.5);
  // While a toast is up, the name is not looked up and the call adds an item to it. Thirteen are
  // asked for in all, and the count stops at 10.
  for (int i = 0; i < 12; ++i) BaseToast::Show("Any other name");
  EXPECT_EQ(BaseToast::Ins()->Count(), 10);
  // The first item had a start of half a second, so at 1.2 seconds it alone has gone.
  Seconds(0.7);
  EXPECT_EQ(BaseToast::Ins()->Count(), 9);
  Seconds(1);
  EXPECT_FALSE(BaseToast::Ins());
}

TEST_F(ScreenBases, AToastWithoutAnimationHidesAfterItsDelay) {
  RegisterToast(/*animated=*/false);
  BaseToast::Show("Toast");
  Seconds(3);
  EXPECT_TRUE(BaseToast::Ins());
  Seconds(1);
  EXPECT_FALSE(BaseToast::Ins());
}

TEST_F(ScreenBases, AToastThatIsLeavingTakesAnItemButAMessageWaitsForTheNext) {
  kit::ShowToast("Early");
  ASSERT_TRUE(RunUntil([] { return BaseToast::Ins()->Hiding(); }));
  const int items = BaseToast::Ins()->Count();
  // A leaving toast still accepts an item this way, whereas kit::ShowToast must hold its message
  // back, or "Late" would vanish with the old toast.
  BaseToast::Show("Any name");
  EXPECT_EQ(BaseToast::Ins()->Count(), items + 1);
  kit::ShowToast("Late");
  Seconds(1);
  EXPECT_TRUE(Driver().FindText("Late"));
}

TEST_F(ScreenBases, ATooltipLeansAwayFromTheEdges) {
  struct Case {
    Vec2 share, pivot, offset;
  };
  RegisterTooltip();
  // The pivot's x follows the target's share of the width, and its y is 0 or 1. Near the top right
  // the offset {10, 20} turns into {-10, -20}; in the other two cases it stays.
  for (const Case& each : {Case{{0.8f, 0.9f}, {0.8f, 1}, {-10, -20}}, Case{{0.5f, 0.5f}, {0.5f, 0}, {10, 20}},
                           Case{{0.1f, 0.2f}, {0.1f, 0}, {10, 20}}}) {
    // Positions count from the canvas's middle, so a share of 0.8 lies 0.3 of the width to the
    // right of it.
    Node& target = AddBox(*canvas, "Target", Vec2(50), (each.share - 0.5f) * canvas->Size());
    BaseTooltip::Show("Tip", target);
    Seconds(0.5);
    const Node& bubble = *BaseTooltip::Ins()->UIPopup().content;
    EXPECT_LT(glm::distance(bubble.Pivot(), each.pivot), 0.001f);
    EXPECT_LT(glm::distance(bubble.Position(), target.Position() + each.offset), 0.01f);
    EXPECT_EQ(Popups::Visible().size(), 1u);
  }
}

TEST_F(ScreenBases, ATooltipStaysForTheSameTarget) {
  RegisterTooltip();
  BaseTooltip::Show("Tip", *canvas);
  const Ref<BaseTooltip> first = BaseTooltip::Ins();
  // The reference to the first tooltip would be empty if this call had replaced it.
  BaseTooltip::Show("Tip", *canvas);
  Seconds(0.5);
  EXPECT_TRUE(first);
  EXPECT_EQ(Popups::Visible().size(), 1u);
}

}  // namespace
}  // namespace kivra
