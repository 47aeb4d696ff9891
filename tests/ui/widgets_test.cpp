/*
 * Checks switchers, countdowns, bars, radio buttons and the web page bridge, each built on a bare
 * canvas. Signals write into the shared events list, and the other checks read the text or fill
 * that a player would see. Frames must pass before checks on anything a widget does at its start,
 * such as pushing its state or choosing its default.
 */
#include "engine/app/driver.h"
#include "local/web/local_web_view.h"
#include "support/widget_test.h"
#include "ui/scene/widget_templates.h"
#include "ui/widgets/radio_button.h"
#include "ui/widgets/web_view_communication.h"

namespace kivra {
namespace {

using UiWidgets = WidgetTest;

constexpr kit::Place kPlace{{}, {400, 60}};

TEST_F(UiWidgets, ASwitcherPushesItsStateAtStartButItsButtonFormDoesNot) {
  auto& plain = canvas->Add<UISwitcher>(true);
  plain.targets = {canvas->Add<UISwitchTarget>()};
  Button& button = AddButton(*canvas, "Flip");
  auto& clicked = button.node->Add<UISwitcherButton>(true);
  clicked.targets = {canvas->Add<UISwitchTarget>()};
  plain.OnSwitched.Connect(scope, [this](bool on) { events.push_back(on ? "on" : "off"); });
  // Both switchers begin on, but at their start only the plain one passes this to its target.
  Frames();
  EXPECT_TRUE(plain.targets[0]->On());
  EXPECT_FALSE(clicked.targets[0]->On());

  // The switcher is on already, so this raises nothing, and "off" from the toggle is the only
  // event.
  plain.SetOn(true);
  plain.Toggle();
  EXPECT_EQ(TakeEvents(), Events{"off"});
  button.Click();
  EXPECT_FALSE(clicked.On());
}

TEST_F(UiWidgets, AGroupKeepsOneMemberOn) {
  std::vector<Ref<UISwitcher>> members;
  for (const bool on : {false, true, true}) members.emplace_back(canvas->AddChild("Member").Add<UISwitcher>(on));
  const auto states = [&] { return Format("{:d}{:d}{:d}", members[0]->On(), members[1]->On(), members[2]->On()); };
  // The members begin as 011. When the group starts, the first one that is on wins, which gives
  // 010.
  canvas->Add<UISwitcherGroup>();
  Frames();
  EXPECT_EQ(states(), "010");
  members[0]->Toggle();
  // Member 0 is now the only one on, and toggling it again may not leave the group with none.
  members[0]->Toggle();
  EXPECT_EQ(states(), "100");
  members[0]->SetOn(false);
  members[0]->SetOn(true);
  EXPECT_EQ(states(), "100");
}

TEST_F(UiWidgets, CountDownsFormatTheTimeLeft) {
  struct Case {
    double seconds;
    const char *first, *second;
  };
  auto& first = kit::AddCountDown(*canvas, "First", kPlace);
  auto& second = kit::AddCountDownV2(*canvas, "Second", kPlace);
  // The first clock rounds to the nearest second, halves to even: 58.5 gives 58 and 59.5 gives 60,
  // shown as 01:00. The second drops the fraction. For 1047845, 12 days take 1036800, and the
  // remaining 11045 seconds are 03:04:05.
  for (const Case& each : {Case{58.5, "00:58", "00:58"}, Case{59.5, "01:00", "00:59"}, Case{3599, "59:59", "59:59"},
                           Case{3600, "01:00:00", "01:00"}, Case{86400, "1d 00:00:00", "1d 00:00:00"},
                           Case{1047845, "12d 03:04:05", "12d 03:04:05"}}) {
    first.StartWithDuration(each.seconds);
    second.StartWithDuration(each.seconds);
    EXPECT_EQ(first.timeText->GetText(), each.first);
    EXPECT_EQ(second.timeText->GetText(), each.second);
  }
}

TEST_F(UiWidgets, ACountDownEndsOnceATickAfterZero) {
  auto& countDown = kit::AddCountDown(*canvas, "Clock", kPlace);
  Note(countDown.OnEndCountdown, "end");
  Time::SetScale(0);
  countDown.StartWithDuration(1.9);
  // Replaces the countdown of 1.9 seconds, so only one end is raised. The text reads 00:00 well
  // before that.
  countDown.StartWithDuration(0);
  Seconds(2.5);
  EXPECT_EQ(countDown.timeText->GetText(), "00:00");
  EXPECT_EQ(TakeEvents(), Events{});
  Seconds(4);
  EXPECT_EQ(TakeEvents(), Events{"end"});
}

TEST_F(UiWidgets, ABarClampsItsFillButNotItsText) {
  struct Case {
    bool inverse;
    float value, fill;
    const char* text;
  };
  UIProgressBar& bar = kit::AddPercentBar(*canvas, "Bar", kPlace);
  // An inverse bar fills by one minus its value, so 0.25 gives 0.75, but at 0 it stays empty
  // instead of full. The text shows the value as given, even outside 0 to 1.
  for (const Case& each : {Case{false, 1.5f, 1, "150%"}, Case{false, -0.2f, 0, "-20%"}, Case{true, 0, 0, "0%"},
                           Case{true, 0.25f, 0.75f, "25%"}}) {
    bar.inverse = each.inverse;
    bar.SetPercent(each.value);
    EXPECT_FLOAT_EQ(bar.image->fillAmount, each.fill);
    EXPECT_EQ(bar.progressText->GetText(), each.text);
  }
}

TEST_F(UiWidgets, ALaterValueStopsABarsAnimation) {
  UIProgress& progress = kit::AddProgress(*canvas, "Bar", kPlace);
  UIProgressBar& bar = *progress.progressBar;
  progress.SetProgress(9, 10, 1);
  Seconds(0.3);
  // Comes 0.3 seconds into an animation of one second and must stop it, or the fill would move on
  // to 0.9. The text of the progress belongs to the outer widget and stays.
  bar.SetPercent(0.1f);
  Seconds(1);
  EXPECT_EQ(progress.progressText->GetText(), "9 / 10");
  EXPECT_FLOAT_EQ(bar.image->fillAmount, 0.1f);

  // Moves for 0.2 seconds after a delay of 0.5, so nothing has changed at 0.4 seconds and it is
  // done by 0.8.
  bar.SetPercent(0.5f, 0.2f, 0.5f, {scope, [this] { events.push_back("done"); }});
  Seconds(0.4);
  EXPECT_FLOAT_EQ(bar.image->fillAmount, 0.1f);
  Seconds(0.4);
  EXPECT_EQ(TakeEvents(), Events{"done"});
  // Zero of zero counts as full.
  progress.SetProgress(0, 0);
  EXPECT_FLOAT_EQ(bar.image->fillAmount, 1);
}

TEST_F(UiWidgets, ARadioButtonWrapsRoundAndReportsValues) {
  Button& button = kit::AddButton(*canvas, "Radio", {""}, kPlace);
  auto& radio = button.node->Add<UIRadioButton>();
  // A click with no choices set up must do no harm.
  radio.OnClick();
  radio.nodes = {{"Low", 10}, {"High", 20}};
  radio.defaultValue = 20;
  radio.onChanged.Connect(scope, [this](int value) { events.push_back(std::to_string(value)); });
  Frames();
  EXPECT_EQ(kit::LabelOf(button).GetText(), "High");
  // High is the last choice, so the click wraps to Low and reports its value, 10. Taking the
  // default at the start reported nothing.
  button.Click();
  EXPECT_EQ(kit::LabelOf(button).GetText(), "Low");
  EXPECT_EQ(TakeEvents(), Events{"10"});
}

TEST_F(UiWidgets, TheWebPageIsAnsweredOnlyForExactRequests) {
  auto& browser = AddBox(*canvas, "Browser", Vec2(900)).Add<local::LocalWebView>();
  canvas->Add<WebViewCommunication>().webViewPrefab = browser;
  const Driver driver;
  Frames(4);
  driver.TapButton("Get Dimensions");
  EXPECT_TRUE(driver.FindText(R"({ "width": "1080", "height": "1920" })"));
  driver.TapButton("Get Height");
  // The request differs from a known one only in its case, so it is logged and not answered.
  browser.onMessage.Raise("getwidth");
  // The earlier answer contains 1920 as well, so the whole text is compared.
  EXPECT_EQ(driver.FindText("1920")->GetText(), "1920");
  EXPECT_EQ(CountLogged("Unexpected message: getwidth"), 1);
}

}  // namespace
}  // namespace kivra
