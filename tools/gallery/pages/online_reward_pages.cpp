#include "engine/app/application.h"
#include "features/onlinereward/scene/online_reward_templates.h"
#include "features/onlinereward/user_online_reward.h"
#include "gallery/sample_actions.h"
#include "ui/kit/effects.h"
#include "ui/scene/widget_templates.h"

namespace gallery {
namespace {

using namespace kit;
using namespace kivra;
using namespace sample;

/// Online time runs on the steady clock, which no button can move: it takes frames. They are as long as the clocks
/// count in full, so that minutes pass quickly.
void Play(double seconds) {
  for (double left = seconds; left > 0; left -= Time::kLongestFrame) Application::Current().Step(Time::kLongestFrame);
}

void BuildOnlineRewards(Node& body) {
  Node& home = AddNode(body, "Home", {{0, 80}});
  AddRays(home, {0, 80}, 900);
  AddBody(home, "This tile counts down to the next reward for time played.", {{0, -260}, {880, 110}});

  Node& screen = *AddOnlineRewardScreen(body, {0, 0}).node;
  screen.SetActive(false);
  AddCloseButton(screen).onClick.Connect(screen, [&screen] { screen.SetActive(false); });
  UIOnlineRewardButton& entry = AddOnlineRewardButton(home, {0, 80}, screen);
  entry.node->SetScale(1.5f);
  // Hidden once the day's last reward is taken, it shows again with the new ladder.
  UserOnlineReward::Ins()->onRefreshed.Connect(body, [&entry] { entry.node->SetActive(true); });

  AddCurrencyCounter(body, kCash, {{-340, 760}, {320, 92}});
  AddCurrencyCounter(body, kCoin, {{0, 760}, {320, 92}});
  AddCurrencyCounter(body, kEnergy, {{340, 760}, {320, 92}});
  AddActions(body, {NextDay()});
}

void TourOnlineRewards(const Tour& tour) {
  tour.TapButton("OnlineReward");
  tour.StepSeconds(0.5);
  tour.Shoot("waiting");
  tour.TapButton("Close");
  Play(kMinute);
  tour.Shoot("ready");
  tour.TapButton("OnlineReward");
  tour.TapButton("Card");
  tour.StepSeconds(1);
  tour.Shoot("claimed");
  Play(5 * kMinute);
  tour.StepSeconds(1);
  tour.Shoot("next-ready");
}

const Entry kOnlineRewards({"online-rewards", "Online rewards", BuildOnlineRewards, TourOnlineRewards});

}  // namespace
}  // namespace gallery
