/*
 * Shows one trophy road twice, as a track and as rows, next to a level bar and a looping bar. The
 * action buttons raise stats; those that concern the road also switch its list off and on so that
 * it reads the stats again. Both pages use the same trophies and the same premium stat, and each
 * tour raises the trophies before it claims.
 */
#include "features/collect/scene/collect_templates.h"
#include "features/progress/scene/progress_templates.h"
#include "gallery/sample_actions.h"
#include "playerdata/user_data.h"
#include "ui/kit/effects.h"
#include "ui/scene/notices.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra;
using namespace sample;

constexpr int kPremiumRoad = 17, kSparks = 18;

/// The list reads the stat when it is shown, so a game would show it again after a gain; the page does so at once.
Action Refreshing(Action change, Ref<UIUserProgressorScroller> track) {
  // The label is kept, so a tour finds the wrapped action under its usual name. The change has to
  // run before the list is switched back on, or the list would read the old stat.
  return {change.label, [change, track] {
            change.run();
            track->SetEnabled(false);
            track->SetEnabled(true);
          }};
}

void AddWallet(Node& body) {
  float x = -340;
  for (const int currency : {kCoin, kCash, kEnergy}) {
    // std::exchange hands out the current x and then moves it on, which places the counters at
    // -340, 0 and 340. With a width of 320 that leaves 20 between them.
    AddCollectingCounter(body, currency, {{std::exchange(x, x + 340), 760}, {320, 92}}, body);
  }
}

void BuildTracks(Node& body) {
  AddWallet(body);

  Node& level = AddSection(body, "LEVEL", 140, 260);
  AddLevelBar(level, kLevel, "Level ", {{}, {960, 170}});

  Node& sparks = AddSection(body, "SPARKS: EVERY 100 PAY 50 COINS", 420, 200);
  // Only the first granted reward is reported, and an empty list reads as 0 coins.
  AddLoopBar(sparks, kSparks, {{}, {960, 110}}).onClaimReward.Connect(sparks, [](const ConsumedRewards& granted) {
    ShowToast(Format("Sparks paid {0} coins", granted.list.empty() ? 0 : granted.list.front()->Amount));
  });

  Node& road = AddSection(body, "TROPHY ROAD: GOLD REWARDS ARE PREMIUM", 640, 690);
  const Ref<UIUserProgressorScroller> track = &AddProgressTrack(road, kTrophies, {{}, {1000, 600}});

  AddActions(body, {RaiseStat(kExperience, 60), RaiseStat(kExperience, 250), RaiseStat(kSparks, 40)}, 1);
  AddActions(body, {Refreshing(RaiseStat(kTrophies, 10), track), Refreshing(RaiseStat(kTrophies, 50), track),
                    Refreshing({"PREMIUM", [] { UserData::SetStat(kPremiumRoad, 1); }}, track)});
}

void TourTracks(const Tour& tour) {
  tour.TapButton("+60 EXPERIENCE");
  tour.TapButton("+250 EXPERIENCE");
  tour.StepSeconds(1.5);
  tour.ExpectText("Level 3");
  tour.TapButton("+40 SPARKS");
  tour.TapButton("+40 SPARKS");
  // Three gains of 40 make 120: the bar pays at 100 and starts again with the rest, hence
  // "20/100".
  tour.TapButton("+40 SPARKS");
  tour.StepSeconds(1.5);
  tour.ExpectText("20/100");
  tour.TapButton("+50 TROPHIES");
  tour.StepSeconds(1);
  tour.Shoot("reached");
  tour.TapButton("Free/Claim");
  // Sets the premium stat to 1, which has to happen before the premium reward is claimed below.
  tour.TapButton("PREMIUM");
  tour.StepSeconds(1);
  tour.TapButton("Premium/Claim");
  tour.StepSeconds(1.5);
  tour.Shoot("claimed");
}

// The same road in rows

void BuildRows(Node& body) {
  AddWallet(body);
  Node& road = AddSection(body, "TROPHY ROAD: GOLD REWARDS ARE PREMIUM", 140, 1320);
  const Ref<UIUserProgressorOSA> rows = &AddProgressRows(road, kTrophies, {{}, {1000, 1230}});
  // Does for the rows what Refreshing does for the track; that function takes a
  // UIUserProgressorScroller, and this list is another type.
  const auto refreshing = [rows](Action change) {
    return Action{change.label, [change, rows] {
                    change.run();
                    rows->SetEnabled(false);
                    rows->SetEnabled(true);
                  }};
  };
  AddActions(body, {refreshing(RaiseStat(kTrophies, 10)), refreshing(RaiseStat(kTrophies, 50)),
                    refreshing({"PREMIUM", [] { UserData::SetStat(kPremiumRoad, 1); }})});
}

void TourRows(const Tour& tour) {
  // Two taps bring 100 trophies before the first picture, twice what the other tour gains.
  tour.TapButton("+50 TROPHIES");
  tour.TapButton("+50 TROPHIES");
  tour.StepSeconds(1);
  tour.Shoot("reached");
  tour.TapButton("PREMIUM");
  tour.StepSeconds(1);
  tour.TapButton("Premium/Claim");
  tour.StepSeconds(1.5);
  tour.Shoot("claimed");
}

const Entry kTracks({"tracks", "Progress tracks", BuildTracks, TourTracks});
const Entry kRows({"track-rows", "Progress track rows", BuildRows, TourRows});

}  // namespace
}  // namespace gallery
