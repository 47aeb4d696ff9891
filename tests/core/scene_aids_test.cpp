/*
 * Drives simulated touches, scrolling and a jump tween through a running scene and checks where
 * things end up. The touch tests share a fixture whose handlers append to one event string, which
 * each step takes and clears. The other tests build their own nodes, start a motion, let time pass
 * and compare positions.
 */
#include "core/extensions/rect_transorm_ext.h"
#include "core/extensions/scroll_rect_extensions.h"
#include "core/extensions/tween_ext.h"
#include "core/touch/touch_handler.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/widgets/scroll_view.h"
#include "support/engine_test.h"

namespace {

using namespace kivra;

// The screen point over the cube that the fixture adds. Points up to 50 pixels to the right still
// touch it, while 150 pixels is already outside.
constexpr Vec2 kMiddle{540, 960};

class Touching : public EngineTest {
 protected:
  void SetUp() override {
    Start();
    Node& cube = Scene::Root().AddChild("Cube");
    cube.Add<TouchBox>().size = Vec3(2);
    handler = cube.Add<TouchHandler>();
    handler->onTouchBegan.Connect(*app, [this](const auto&) { events += "began "; });
    handler->onTouchMoved.Connect(*app, [this](const auto& data) { travelled += data.deltaTranslation.x; });
    handler->onTouchEnded.Connect(*app, [this](const auto&) { events += "ended "; });
    handler->clickEvent.Connect(*app, [this] { events += "click "; });
  }

  // Returns what was heard since the last call and empties the record, so each step is judged on
  // its own events.
  std::string TakeEvents() { return std::exchange(events, {}); }

  Ref<TouchHandler> handler;
  std::string events;
  float travelled = 0;
};

TEST_F(Touching, OnlyAStillTouchOnTheObjectClicks) {
  driver.Tap(kMiddle + Vec2(150, 0));
  EXPECT_EQ(TakeEvents(), "");
  // Ends on the cube, so the touch gets its end, but having moved it is no click.
  driver.Drag(kMiddle, kMiddle + Vec2(50, 0));
  EXPECT_EQ(TakeEvents(), "began ended ");
  driver.Tap(kMiddle);
  EXPECT_EQ(TakeEvents(), "began ended click ");

  // An image that takes raycasts on the popup layer catches the tap first, so the cube beneath
  // hears nothing, not even a beginning.
  Canvas::Create(Scene::Root(), "Cover", {SortingLayer::Popups}).Add<Image>().raycastTarget = true;
  driver.Tap(kMiddle);
  EXPECT_EQ(TakeEvents(), "");
}

TEST_F(Touching, OnlyThePlaneFollowsADragOffTheObject) {
  // Released 400 pixels away, off the cube: without the plane the handler never reports the end.
  driver.Drag(kMiddle, kMiddle + Vec2(400, 0));
  EXPECT_EQ(TakeEvents(), "began ");

  handler->usePlane = true;
  handler->sensitive = 2;
  // The first drag may have added to the sum already.
  travelled = 0;
  driver.Drag(kMiddle, kMiddle + Vec2(400, 0));
  EXPECT_EQ(TakeEvents(), "began ended ");
  // With sensitive at 2 the 400 pixels add up to 8. The sum is made of float steps, hence the
  // tolerance.
  EXPECT_NEAR(travelled, 8, 0.01);
}

using SceneAids = EngineTest;

// Content of 1000 in a viewport of 300 can scroll by 700 at most. A top pivot puts row 400 at
// offset 400, a centred one half a viewport less, 400 - 150 = 250. Row 900 would need 900 or 750
// and stops at 700; row 0 would need 0 or -150 and stops at 0.
TEST_F(SceneAids, ScrollingBringsARowIntoViewAndStopsAtTheEnds) {
  for (const Vec2 viewportPivot : {Anchor::kTop, Anchor::kCentre}) {
    Node& viewport = Scene::Root().AddChild("Viewport").SetSize({100, 300}).SetPivot(viewportPivot);
    Node& content = viewport.AddChild("Content");
    RectTransormExt::TopStretch(content, 1000);
    for (const int y : {0, 400, 900}) {
      RectTransormExt::TopStretch(content.AddChild(std::to_string(y)), 100, -static_cast<float>(y));
    }
    ScrollView& view = viewport.Add<ScrollView>();
    view.content = content;

    ScrollRectExtensions::SmoothScrollTo(view, "400");
    Seconds(0.6);
    EXPECT_EQ(view.Offset().y, viewportPivot == Anchor::kTop ? 400 : 250);
    // A duration of 0 must set the offset within the call, as no frame runs before the check.
    ScrollRectExtensions::SmoothScrollTo(view, "900", 0);
    EXPECT_EQ(view.Offset().y, 700);
    ScrollRectExtensions::SmoothScrollTo(view, "0", 0);
    EXPECT_EQ(view.Offset().y, 0);
  }
}

TEST_F(SceneAids, AJumpPassesOverItsRaisedMidpoint) {
  Node& node = Scene::Root().AddChild("Frog").SetPosition({2, 0});
  TweenExt::DOJump3D(node, {6, 0}, 3.f, 1.f).Ease(Ease::Linear);
  Seconds(0.5);
  // Halfway through one linear second the node is midway between x = 2 and x = 6, raised by the
  // jump height of 3. The tolerance leaves room for the frame not falling exactly on the half
  // second.
  EXPECT_LT(glm::distance(node.WorldPosition(), Vec2(4, 3)), 0.2f);
  Seconds(0.6);
  EXPECT_LT(glm::distance(node.WorldPosition(), Vec2(6, 0)), 0.001f);
}

}  // namespace
