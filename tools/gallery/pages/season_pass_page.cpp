/*
 * Shows the season pass with the button that leads to it, as two nodes of which one is active at a
 * time. Points, premium and the clock are changed by action buttons on the page itself, so they
 * work whichever node is showing. The tour earns a level, opens the pass, claims, buys premium,
 * earns the final reward and moves on to the next season.
 */
#include "features/collect/scene/collect_templates.h"
#include "features/seasonpass/scene/season_templates.h"
#include "features/seasonpass/user_arena.h"
#include "gallery/sample_actions.h"
#include "playerdata/user_data.h"
#include "ui/kit/effects.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra;
using namespace sample;

// Of the sample's arena
constexpr int kPassPoints = 14, kPremiumPass = 15;

void BuildSeasonPass(Node& body) {
  AddCollectingCounter(body, kCash, {{-340, 760}, {320, 92}}, body);
  AddCollectingCounter(body, kCoin, {{0, 760}, {320, 92}}, body);

  // Starts inactive while home starts active. The two click handlers below swap both flags
  // together, so exactly one shows.
  Node& screen = AddSeasonPassScreen(body, {0, 10}).SetActive(false);
  Node& home = AddNode(body, "Home", {{0, 60}});
  AddRays(home, {}, 1000);
  UIBattlePassButton& entry = AddBattlePassButton(home, {}, body);
  entry.node->SetScale(1.5f);
  AddBody(home, "Pass points fly to this button. It lights up while a reward waits, and opens the pass.",
          {{0, -330}, {880, 120}});

  entry.node->Get<Button>()->onClick.Connect(body, [&home, &screen] {
    home.SetActive(false);
    screen.SetActive(true);
  });
  AddRoundButton(screen, "Back", Art("glyph_back"), {{70, -60}, Vec2(92), Anchor::kTopLeft})
      .onClick.Connect(body, [&home, &screen] {
        screen.SetActive(false);
        home.SetActive(true);
      });

  const Action premium{"BUY PREMIUM", [] { UserData::SetStat(kPremiumPass, 1); }};
  // Four to a row leaves room for short labels only.
  const Action points{"+150 POINTS", [] { UserData::AddStat(kPassPoints, 150); }};
  // 31 days take the clock past the end of the season, and the tour then expects "SEASON 2".
  AddActions(body, {points, premium, NextDay(), MoveClock("31 DAYS ON", 31 * kDay)});
}

void TourSeasonPass(const Tour& tour) {
  tour.StepSeconds(1);
  tour.TapButton("+150 POINTS");
  tour.StepSeconds(0.9);
  tour.Shoot("tokens");
  tour.TapButton("+150 POINTS");
  tour.StepSeconds(3);
  // Two taps have brought 300 points by now, which is enough for level 2.
  tour.ExpectText("2");
  tour.Shoot("level-two");

  tour.TapButton("BattlePass");
  tour.StepSeconds(1);
  tour.Shoot("opened");
  tour.TapButton("Claim");
  tour.StepSeconds(1.5);
  tour.TapButton("BUY PREMIUM");
  tour.StepSeconds(1);
  tour.Shoot("premium");

  // Another 30 times 150 makes 4,500 points and 4,800 in all, so the final reward can be claimed.
  // That has to be done before the clock moves to the next season.
  for (int i = 0; i < 30; ++i) tour.TapButton("+150 POINTS");
  tour.StepSeconds(2);
  tour.Shoot("final");
  tour.TapButton("ClaimFinal");
  tour.StepSeconds(1);
  tour.TapButton("31 DAYS ON");
  tour.StepSeconds(1);
  tour.ExpectText("SEASON 2");
  tour.Shoot("next-season");
}

const Entry kSeasonPass({"season-pass", "Season pass", BuildSeasonPass, TourSeasonPass});

}  // namespace
}  // namespace gallery
