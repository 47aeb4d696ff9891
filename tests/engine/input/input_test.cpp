/*
 * Feeds pointer events to the input and checks what the pointer state and the buttons make of
 * them. Fed events are taken up by the frames that follow, so the tests step frames before they
 * look. The button tests collect signals in one list, whose order is part of what they compare.
 */
#include "engine/input/input.h"

#include "engine/input/hit_area.h"
#include "engine/screens/messages.h"
#include "support/widget_test.h"

namespace {

using Pointer = WidgetTest;
using Buttons = WidgetTest;

TEST_F(Pointer, ATapWithinOneFrameIsSeenGoingDownAndThenUp) {
  Input::FeedPointerDown({10, 20});
  // The release must wait for the second frame, or a tap shorter than a frame would never be seen
  // as down.
  Input::FeedPointerUp({12, 20});
  Frames();
  EXPECT_TRUE(Input::PointerWentDown());
  EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
  EXPECT_FALSE(Input::IsPointerOverUi());
  Frames();
  EXPECT_TRUE(Input::PointerWentUp());
  EXPECT_FALSE(Input::PointerIsHeld());
  Frames();
  EXPECT_EQ(Input::Phase(), TouchPhase::None);
}

TEST_F(Pointer, ATapOnAButtonThatVanishesStillCountsAsOverUi) {
  Button& button = AddButton(*canvas, "Close");
  // The node is gone after the click, so the answer cannot come from looking under the pointer
  // again.
  button.onClick.Connect(scope, [&] { button.node->Destroy(); });
  driver.TapButton("Close");
  EXPECT_TRUE(Input::IsPointerOverUi());
  Frames();
  EXPECT_FALSE(Input::IsPointerOverUi());
}

TEST_F(Buttons, AClickBubblesFromAChildAndIsAnnouncedWhileTimeStandsStill) {
  Time::SetScale(0);
  Button& button = AddButton(*canvas, "Play");
  button.category = "Menu";
  button.gameEvents = {"Started"};
  // The badge has a hit area of its own, 300 to the side, so the tap hits the child and not the
  // button.
  Node& badge = *AddBox(*button.node, "Badge", {40, 40}, {300, 0}).Add<HitArea>().node;
  GameEvents::Named("Started").Connect(scope, [&](const std::string& name) { events.push_back(name); });
  // Names are case-sensitive: this handler must add nothing.
  GameEvents::Named("started").Connect(scope, [&](const std::string& name) { events.push_back(name); });
  Button::AnyEvent().Connect(scope, [&](const ButtonEvent& event) {
    if (event.kind == ButtonEvent::Kind::Click) events.push_back(event.category + "/" + event.name);
  });

  driver.Tap(badge);
  EXPECT_EQ(events, (Events{"Started", "Play", "Menu/Play"}));
}

TEST_F(Buttons, NoClickWhenReleasedElsewhereDisabledOrCovered) {
  Button& button = AddButton(*canvas, "Play");
  driver.Drag(kMiddle, kMiddle + Vec2(400, 0));

  button.interactable = false;
  driver.Tap(button.node);
  EXPECT_LT(button.node->alpha, 1);
  EXPECT_THROW(driver.TapButton("Play"), DriverError);

  button.interactable = true;
  // Added after the button, the cover lies above it and takes the tap.
  Node& cover = *canvas->AddChild("Cover").Stretch().Add<HitArea>().node;
  driver.Tap(button.node);
  EXPECT_EQ(button.node->alpha, 1);
  EXPECT_THROW(driver.TapButton("Play"), DriverError);
  EXPECT_TRUE(events.empty());

  cover.takesInput = false;
  driver.TapButton("Canvas/Play");
  EXPECT_EQ(events, Events{"Play"});
}

TEST_F(Buttons, SinkingLeavesATweenedScaleAlone) {
  Button& button = AddButton(*canvas, "Play");
  Tween::Scale(button.node, 2, 0.2f);
  // The press falls into the tween. Putting back the scale from the moment of the press would
  // leave the node short of 2.
  Input::FeedPointerDown(kMiddle);
  Seconds(0.5);
  EXPECT_TRUE(button.IsPressed());
  Input::FeedPointerUp(kMiddle);
  Seconds(0.5);
  EXPECT_EQ(button.node->Scale(), Vec2(2));
}

}  // namespace
