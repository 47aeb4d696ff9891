/*
 * Shows rewards at three stages: offered, granted and unlocked. The bundle is parsed from JSON
 * once, and the same object feeds the offered list and each grant. Granting goes through
 * RewardConsumer, whose event fills the results list, so the button never touches that list
 * itself.
 */
#include "gallery/gallery.h"
#include "playerdata/reward_consumer.h"
#include "ui/scene/reward_templates.h"

namespace gallery {
namespace {

using namespace kit;

constexpr const char* kBundle = R"({
  "chests": [{"contentId": 1402}],
  "currencies": [{"contentId": 103, "amount": {"min": 200, "max": 500}, "useRange": true}],
  "items": [{"contentId": 1102, "amount": {"min": 2, "max": 2}}, {"type": "Random", "contentId": 1301}],
  "stats": [{"contentId": 12, "displayName": "Experience", "value": 50, "applyType": "Addition"}]
})";
constexpr const char* kUncertainItem = R"({"contentId": 1103, "amount": {"min": 5, "max": 5}, "probability": 0.5})";

template <class Record>
std::shared_ptr<Record> Parse(const char* json) {
  // Yields a shared pointer, so lists and callbacks can hold the record after Build has returned.
  return Archive::Read<std::shared_ptr<Record>>(Json::Parse(json));
}

void Build(Node& body) {
  const auto bundle = Parse<RewardDetail>(kBundle);
  Node& offered = AddSection(body, "Offered: tap one for its tooltip", 0, 440);
  AddRewardList(offered, {{0, 80}, {940, 170}}).SetData(bundle);
  AddRewardRow(offered, {{0, -95}, {914, 130}}).SetData(Parse<ItemReward>(kUncertainItem));

  Node& granted = AddSection(body, "Granted", 460, 640);
  auto& results = AddGrantedRewards(granted, {{}, granted.Size()}, {220, 250});
  // Has to be connected before the first grant below, or the results would start out empty.
  kivra::RewardConsumer::onRewardConsumed->Connect(&results, &kivra::UIConsumedRewards::SetData);
  // Holds its own share of the bundle, because the button calls this long after Build has ended.
  const auto grant = [bundle] { kivra::RewardConsumer::ConsumeReward(*bundle); };
  grant();

  Node& unlocked = AddSection(body, "Unlocked on the way", 1120, 360);
  AddUnlockList(unlocked, {{}, unlocked.Size()}, {260, 240})
      .SetData(kivra::UnlockContentAsset::Require().unlockContents);
  AddActions(body, {{"GRANT AGAIN", grant}});
}

void Play(const Tour& tour) {
  tour.TapButton("GRANT AGAIN");
  // Taps the first entry of the offered list, the bundle's chest, whose tooltip gives the name
  // checked next.
  tour.Tap(Scene::Find("Rewards")->Child(0));
  tour.ExpectText("Silver Chest");
  tour.StepSeconds(0.5);
  tour.Shoot("tooltip");
}

const Entry kPage({"rewards", "Rewards", Build, Play});

}  // namespace
}  // namespace gallery
