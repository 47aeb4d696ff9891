/*
 * Grants bundles of rewards to a player and compares the returned record with the currencies,
 * items, keys and stats that result. Consuming a bundle multiplies its amounts, opens chests that
 * need no key and reports what was granted. The chest's content is set to 10 coins, so the number
 * of openings can be read from the coin total. Some tests kill the game straight after a grant to
 * learn what had been saved by then.
 */
#include "playerdata/reward_consumer.h"

#include "core/core_events.h"
#include "playerdata/player_fixture.h"

namespace kivra {
namespace {

template <class Reward>
std::shared_ptr<Reward> Make(int contentId, float amount = 1) {
  const auto reward = std::make_shared<Reward>();
  reward->contentId = contentId;
  // Both numbers are the same, which fixes the amount and lets the tests expect exact totals.
  reward->amount = {amount, amount};
  return reward;
}

class RewardConsumerTest : public PlayerFixture {
 protected:
  RewardConsumerTest() {
    editContent = [] { ChestAsset::Require().Find(kChest)->content.currencies = {Make<CurrencyReward>(kCoins, 10)}; };
    // With useKey the reward grants a key to the chest; without it the chest is opened on the
    // spot.
    keys->useKey = true;
    level->value = 5;
  }

  std::shared_ptr<ChestReward> keys = Make<ChestReward>(kChest);
  std::shared_ptr<StatReward> level = Make<StatReward>(kLevel);
};

TEST_F(RewardConsumerTest, ABundleIsMultipliedAndSurvivesAKill) {
  const auto never = Make<ItemReward>(kSword);
  never->probability = 0;
  const RewardDetail bundle(Records<BaseReward>{level, Make<ItemReward>(kCrown, 2), never, keys,
                                                Make<CurrencyReward>(kCoins, 2), Make<ChestReward>(kChest)});
  // A multiplier of 0 grants nothing and returns null, so there is no record to read.
  EXPECT_EQ(RewardConsumer::ConsumeReward(bundle, 0), nullptr);
  // Times 3, one key becomes 3, two coins 6, two crowns 6 and five levels 15. The chest without a
  // key is opened three times for 10 coins each and keeps its own line of 30. The sword, with a
  // probability of 0, is missing.
  EXPECT_EQ(RewardConsumer::ConsumeReward(bundle, 3)->ToString(),
            "Chest Key: Crate\t3\nCurrency: Coins\t30\nCurrency: Coins\t6\nItem: Crown - 6\nUser Stat: Level - 15\n");

  // The test asks for no save before the kill, so these values are found only if the grant saved
  // them itself.
  KillAndRestart();
  EXPECT_EQ(Coins().Value(), 36);
  EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), 6);
  EXPECT_EQ(UserInventory::FindChestKey(kChest)->Amount(), 3);
  EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 15);
}

TEST_F(RewardConsumerTest, MissingContentIsSkippedAndTheRestGranted) {
  const auto lottery = Make<ItemReward>(999);
  lottery->type = ItemRewardType::Random;
  // Five of the six rewards name content 999, which does not exist. Each of them logs a line, and
  // the level alone reaches the result.
  const RewardDetail bundle(Records<BaseReward>{Make<ChestReward>(999), Make<CurrencyReward>(999), lottery,
                                                Make<ItemReward>(999), Make<StatReward>(999), level});
  const ConsumedRewards& result = RewardConsumer::ConsumeIAPPackage("vip", nullptr, bundle);
  EXPECT_EQ(result.list.size(), 1u);
  EXPECT_EQ(result.source + " " + result.source_content, "iap vip");
  EXPECT_EQ(CountLogged("Can not apply"), 5);
  EXPECT_TRUE(TakeError("Can not apply"));
}

TEST_F(RewardConsumerTest, ALoneChestIsOpenedAndItsHandlerOwnsTheCallback) {
  std::vector<std::string> events;
  CoreEvents::OnGameActionEvent->Connect(scope, [&](const ActionData& action) {
    if (action == ActionDefinition::OpenChestAction(kChest)) events.push_back("action");
  });
  RewardConsumer::onRewardConsumed->Connect(scope, [&](const ConsumedRewards&) { events.push_back("consumed"); });
  EXPECT_EQ(RewardConsumer::ConsumeReward(RewardDetail(Records<BaseReward>{Make<ChestReward>(kChest)}))->source,
            "chest");

  const RewardConsumer::OnCompleted done{scope, [&](const ConsumedRewards&) { events.push_back("done"); }};
  RewardConsumer::OpenChest(ChestAsset::Require().Find(kChest), done);
  // While a handler is connected to this event, the callback is left to that handler and "done" is
  // not heard. Once the event is cleared, the next opening calls it directly.
  RewardConsumer::onChestOpened->Clear();
  RewardConsumer::OpenChest(ChestAsset::Require().Find(kChest), done);
  // Three openings give three actions but a single "done". A lone chest raises no "consumed"
  // event, not even through ConsumeReward.
  EXPECT_EQ(events, (std::vector<std::string>{"action", "action", "action", "done"}));
  EXPECT_EQ(Coins().Value(), 30);
}

TEST_F(RewardConsumerTest, AGrantInsideAGrantCostsTheOuterOneNeitherEntriesNorItsSave) {
  // The handler runs while the outer grant is still adding its coins, so a second grant begins and
  // ends inside the first.
  UserCurrency::Ins()->OnCurrencyAdded.Connect(
      scope, [&](Currency&) { RewardConsumer::ConsumeReward(RewardDetail(Records<BaseReward>{level})); });
  const RewardDetail bundle(Records<BaseReward>{keys, Make<CurrencyReward>(kCoins)});
  // The inner grant's level does not show up in the outer record, and neither outer entry is lost.
  EXPECT_EQ(RewardConsumer::ConsumeReward(bundle)->ToString(), "Chest Key: Crate\t1\nCurrency: Coins\t1\n");
  KillAndRestart();
  EXPECT_TRUE(UserInventory::FindChestKey(kChest));
}

TEST_F(RewardConsumerTest, ApplyingAResultAgainAddsItsStatsAndSkipsItsKeys) {
  const RewardDetail bundle(Records<BaseReward>{keys, level, Make<CurrencyReward>(kCoins, 7)});
  // The first result serves as the bundle of the second call. Coins go from 7 to 14 and the level
  // from 5 to 10, while the key count stays at 1.
  RewardConsumer::ConsumeReward(*RewardConsumer::ConsumeReward(bundle));
  EXPECT_EQ(Coins().Value(), 14);
  EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 10);
  EXPECT_EQ(UserInventory::FindChestKey(kChest)->Amount(), 1);
}

}  // namespace
}  // namespace kivra
