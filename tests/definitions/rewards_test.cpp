/*
 * Checks how a reward set is listed for display and how a stat reward is applied. RewardDetail
 * stores its rewards by kind and Rewards() joins them into one list, with amounts, names and icons
 * taken from the reward or from the content it refers to.
 */
#include "definitions/content_test.h"
#include "definitions/rewards/reward_detail.h"

namespace {

class RewardDescriptions : public ContentTest {};

TEST_F(RewardDescriptions, ASetShowsItsRewardsKindByKind) {
  const auto set = Parse<RewardDetail>(R"({
    "stats": [{"contentId": 11, "displayName": "Levels", "value": 2}],
    "items": [{"contentId": 1101}, {"contentId": 1301, "type": "Random"}, {"contentId": 404}],
    "currencies": [{"contentId": 103, "amount": {"min": 2, "max": 5}, "useRange": true}, {}],
    "chests": [{"contentId": 1401, "useKey": true}, {"contentId": 1401, "icon": "own"}]})");

  std::vector<std::string> shown;
  for (const RewardObject& reward : set.Rewards()) {
    shown.push_back(Format("{0}|{1}|{2}", reward.AmountString(), reward.DisplayName(), reward.Icon().Path()));
  }
  // Chests come first, then currencies, items and stats, whatever the order in the JSON. A key
  // replaces the chest's icon and an icon of the reward's own goes before the usual one. The
  // unknown item 404 and the empty currency keep their place with an amount of 1 and no name or
  // icon.
  const std::vector<std::string> expected{"1|Wooden Chest|art/kit/icon_key",
                                          "1|Wooden Chest|own",
                                          "2~5|Coin|art/kit/icon_coin",
                                          "1||",
                                          "1|Spark|art/kit/icon_bolt",
                                          "1|Surprise|art/kit/icon_gift",
                                          "1||",
                                          "2|Levels|art/kit/icon_star"};
  EXPECT_EQ(shown, expected);
}

TEST_F(RewardDescriptions, AMixedListIsSortedAndADisplayListGrantsNothing) {
  // The null entry is dropped, and the chest moves ahead of the stat although it was passed last.
  const RewardDetail set({std::make_shared<StatReward>(), nullptr, std::make_shared<ChestReward>()});
  ASSERT_EQ(set.Rewards().size(), 2u);
  EXPECT_EQ(set.Rewards()[0].OriginReward(), set.chests.at(0));

  const RewardDetail preview(set.Rewards());
  EXPECT_EQ(preview.Rewards().size(), 2u);
  // A set built from display entries shows them but leaves the lists by kind empty, so it must not
  // be used where rewards are handed out.
  EXPECT_TRUE(preview.chests.empty());
}

TEST_F(RewardDescriptions, AStatRewardKeepsTheKindOfItsStat) {
  using kivra::StatValue;
  // The value 5 times the multiplier 2 is 10: added to 1 it gives 11, and as an override it
  // replaces the 1. The reward's value is an Int, yet for a Float stat the result is a Float, as
  // in 11.5f and 10.f.
  const std::tuple<ApplyType, StatValue, StatValue> cases[] = {{ApplyType::Addition, 1, 11},
                                                               {ApplyType::Addition, 1.5f, 11.5f},
                                                               {ApplyType::Override, 1, 10},
                                                               {ApplyType::Override, 1.5f, 10.f}};
  for (const auto& [applyType, before, after] : cases) {
    StatReward reward;
    reward.value = 5;
    reward.applyType = applyType;
    EXPECT_EQ(reward.ApplyTo(before, /*multiplier=*/2), after) << after.ToString();
  }
}

}  // namespace
