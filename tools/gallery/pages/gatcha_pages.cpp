/*
 * Holds two pages, a prize wheel and a set of lucky boxes, which share the wallet counters and the
 * test buttons for cash and clock. Both take the game's own screen template and set up the state
 * it needs around it. The wheel page prepares level and spin data before it adds the screen. The
 * boxes page starts on a home view whose button swaps in the boxes.
 */
#include "ads/ads.h"
#include "core/core_events.h"
#include "features/gatcha/scene/gatcha_templates.h"
#include "gallery/sample_actions.h"
#include "playerdata/user_data.h"
#include "ui/kit/effects.h"
#include "ui/scene/widget_templates.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra;
using namespace sample;

constexpr Vec2 kScreenPosition{0, 15};

void AddWallet(Node& body) {
  AddCurrencyCounter(body, kCash, {{-340, 760}, {320, 92}});
  AddCurrencyCounter(body, kCoin, {{0, 760}, {320, 92}});
}

// The wheel

/// A count-down goes by the seconds that really pass, so the screen has to be told of the jump.
Action SkipAdPause() {
  // Wraps the clock action under the same label and notifies "spin" after the jump. The action is
  // copied into the lambda, because the local is gone by the time the button is tapped.
  const Action later = MoveClock("1 MINUTE ON", kMinute);
  return {later.label, [later] {
            later.run();
            UserGatcha::Ins()->Notify({"spin"});
          }};
}

void BuildWheel(Node& body) {
  // Lifts the level to where rewarded ads begin to show, since the tour relies on the AdSpin
  // button.
  UserData::SetStat(ads::Ads::kLevel, ads::Ads::adsConfig->rewardedAds.showAtLevel);
  // The sample's periods end together, and then the boxes win.
  UserGatcha::Ins()->CreateOrUpdateSpinData();
  CoreEvents::OnLoginEvent->Connect(body, [](bool) { UserGatcha::Ins()->CreateOrUpdateSpinData(); });

  AddSpinScreen(body, kScreenPosition).countDownTime->node->SetY(65);
  AddWallet(body);
  AddActions(body, {ChangeCurrency(kCash, 100), SkipAdPause(), NextDay()});
}

// Steps until the button can be found, as AdSpin and AdClose appear only after something else has
// finished. Past the limit of 30 it throws with the button's name, so a tour cannot hang.
void TapWhenReady(const Tour& tour, std::string_view button) {
  if (!tour.StepUntil([&] { return static_cast<bool>(tour.FindButton(button)); }, 30))
    throw DriverError(Format("The button {0} never came", button));
  tour.TapButton(button);
}

void TourWheel(const Tour& tour) {
  tour.TapButton("Spin");
  tour.StepSeconds(1.5);
  tour.Shoot("turning");
  tour.StepSeconds(2.7);
  tour.Shoot("stopped");

  tour.TapButton("+100 CASH");
  tour.TapButton("MultiSpin");
  TapWhenReady(tour, "AdSpin");
  TapWhenReady(tour, "AdClose");
  tour.ExpectText("Next in:");
  tour.StepSeconds(1);
  tour.Shoot("milestone");

  tour.TapButton("Milestone");
  tour.TapButton("1 MINUTE ON");
  tour.StepSeconds(1);
  tour.Shoot("claimed");
}

// The boxes

void BuildBoxes(Node& body) {
  Node& boxes = *AddLuckyBoxesScreen(body, kScreenPosition).node;
  boxes.SetActive(false);

  Node& home = AddNode(body, "Home", {{0, 100}});
  AddRays(home, {}, 950);
  UIGatchaButton& entry = AddGatchaButton(home, {});
  entry.node->SetScale(1.6f);
  AddBody(home, "This button opens the game that is on now.", {{0, -420}, {900, 70}});
  // The swap goes one way: nothing on this page brings the home view back.
  entry.onLuckyBoxClick.Connect(body, [&home, &boxes] {
    home.SetActive(false);
    boxes.SetActive(true);
  });

  AddWallet(body);
  AddActions(body, {ChangeCurrency(kCash, 100), MoveClock("4 DAYS ON", 4 * kDay)});
}

void TourBoxes(const Tour& tour) {
  tour.TapButton("Gatcha");
  tour.TapButton("+100 CASH");
  // These are child indices counted from zero, so the node "Boxes" needs at least nine children.
  for (const int box : {4, 0, 8}) {
    tour.StepSeconds(1);
    tour.Tap(Scene::Find("Boxes")->Child(box));
  }
  tour.StepSeconds(0.3);
  tour.Shoot("opened");
  tour.TapButton("4 DAYS ON");
  tour.StepSeconds(1);
  tour.Shoot("renewed");
}

const Entry kWheel({"wheel", "Prize wheel", BuildWheel, TourWheel});
const Entry kBoxes({"lucky-boxes", "Lucky boxes", BuildBoxes, TourBoxes});

}  // namespace
}  // namespace gallery
