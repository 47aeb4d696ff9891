/*
 * Installs small JSON catalogues and checks their look-ups, conversions and edits. Catalogues
 * refer to each other by id and find each other as installed assets, so a track has to be in place
 * before the unlocks that point into it. Several tests edit an asset and look again, because
 * look-ups by group, stat or link must follow the change.
 */
#include "core/config/global_config.h"
#include "definitions/catalogues/arena_asset.h"
#include "definitions/catalogues/iap_package_asset.h"
#include "definitions/catalogues/shop_asset.h"
#include "definitions/catalogues/stat_progress_asset.h"
#include "definitions/catalogues/unlock_content_asset.h"
#include "definitions/content_test.h"
#include "definitions/game/game_definition_asset.h"
#include "definitions/layers/layer_asset.h"

namespace kivra {
namespace {

class Catalogues : public ContentTest {
 protected:
  /// A passive track over stat 1, whose progress stat 2 has a track of its own.
  static StatProgressAsset& InstallLinkedTracks() {
    // The two tracks meet at their required values: 100 and 250 occur in both, while 200 exists
    // only in the second and falls inside the first step of the first.
    return Install<StatProgressAsset>(R"({"groups": [
      {"id": 1, "statId": 1, "progressId": 2, "linkedProgress": true, "accumulatable": true, "progresses": [
        {"id": 11, "groupId": 1, "statValue": 1, "requireValue": 100},
        {"id": 12, "groupId": 1, "statValue": 2, "requireValue": 250}]},
      {"id": 2, "statId": 2, "type": "Active", "accumulatable": true, "stepValue": 10, "progresses": [
        {"id": 21, "groupId": 2, "statValue": 1, "requireValue": 100, "unlockContentIds": [7]},
        {"id": 22, "groupId": 2, "statValue": 2, "requireValue": 200},
        {"id": 23, "groupId": 2, "statValue": 3, "requireValue": 250}]}]})");
  }
};

TEST_F(Catalogues, GroupedLookUpsFollowEveryEdit) {
  auto& shops = Install<ShopAsset>(R"({"shopDefinitions": [{"id": 9}], "groups": [{"id": 1, "definitionId": 9}],
    "datas": [{"id": 5, "shopId": 1}, {"id": 6, "shopId": 2}, {"id": 7, "shopId": 1}]})");
  EXPECT_TRUE(shops.FindItem(6));
  // Item 6 names shop 2, which does not exist yet: it is found by its own id, but not by group
  // until the shop is added.
  EXPECT_TRUE(shops.FindByGroup(2).empty());

  shops.AddShop(Parse<std::shared_ptr<ShopDetail>>(R"({"id": 2})"));
  shops.DoSwap(shops.Find(7), shops.Find(5));
  EXPECT_EQ(Ids(shops.FindByGroup(1)), (std::vector{7, 5}));
  EXPECT_EQ(Ids(shops.FindByGroup(2)), std::vector{6});

  // Removing a shop takes its items, 5 and 7, and its definition 9 along.
  shops.RemoveShop(shops.FindShop(1));
  EXPECT_EQ(Ids(shops.Items()), std::vector{6});
  EXPECT_FALSE(shops.FindItem(5));
  EXPECT_TRUE(shops.shopDefinitions.empty());
}

TEST_F(Catalogues, AnEmptyGameDefinitionIsSeededAlikeAtEveryStart) {
  const auto seeded = [] { return Archive::Write(Install<GameDefinitionAsset>("{}")); };
  options.seed = 1;
  Restart();
  const Json first = seeded();
  // Another engine seed must not change the result, so nothing in the seeding may draw on it.
  options.seed = 2;
  Restart();
  EXPECT_EQ(seeded(), first);

  GameDefinitionAsset& game = GameDefinitionAsset::Require();
  // A further Init on a filled asset must not add a second set; the counts below would show it.
  game.Init();
  EXPECT_EQ(game.features.size(), 4u);
  EXPECT_EQ(Ids(game.currencies), (std::vector{kCash, kCoin}));
  EXPECT_EQ(game.actions.size(), 6u);
  // Seeding fills gaps only: the action already present stays and the missing one is appended.
  EXPECT_EQ(Ids(Install<GameDefinitionAsset>(R"({"actions": [{"id": 3}]})").actions),
            (std::vector{3, ActionDefinition::kGainCurrency}));
}

TEST_F(Catalogues, ExchangesRoundUpAndPricesRoundToEvenInSinglePrecision) {
  GameDefinitionAsset& game = GameDefinitionAsset::Require();
  game.currencyExchanges = {{1, 2, 2, 5}, {1, 3, 1, 1}, {1, 4, 1, 0}};
  // 3 * 2 / 5 = 1.2, rounded up to 2. The pair is not used backwards, so the next line gets its
  // 2.5 back unchanged.
  EXPECT_EQ(game.GetExchangeValue(1, 2, 3), 2);
  EXPECT_EQ(game.GetExchangeValue(2, 1, 2.5), 2.5);
  // 16777217 is 2^24 + 1, which a float cannot hold, so it becomes 16777216. A rate with 0 on one
  // side, as on the next line, gives the largest int instead of overflowing.
  EXPECT_EQ(game.GetExchangeValue(1, 3, 16777217), 16777216);
  EXPECT_EQ(game.GetExchangeValue(1, 4, 1), std::numeric_limits<int>::max());

  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  const std::tuple<int, float, int> cases[] = {{5, .5f, 2}, {7, .5f, 4}, {10, .8f, 8}, {16777217, 1.f, 16777216}};
  for (const auto& [value, factor, expected] : cases) EXPECT_EQ((PriceConfig(kCoin, value) * factor).value, expected);
  EXPECT_EQ((PriceConfig(kCoin, 10) * 2).ToString(), "Coin - 20");
}

TEST_F(Catalogues, ActionPatternsTestEachArgument) {
  using enum ActionParamType;
  // Each row holds the type, the pattern's value, the argument and the verdict. For a currency -1
  // matches anything on either side; for an int value it is an ordinary number and must be equal.
  const std::tuple<ActionParamType, int, int, bool> cases[] = {
      {None, 7, 8, true},      {Currency, 7, 7, true}, {Currency, 7, 8, false}, {Currency, 7, -1, true},
      {Currency, -1, 8, true}, {IntValue, 5, 5, true}, {IntValue, 5, 4, false}, {IntValue, 5, -1, false}};
  for (const auto& [type, content, argument, accepted] : cases) {
    ActionRequires required;
    // With no actions listed, nothing satisfies the requirement.
    EXPECT_FALSE(required.Satify({}));
    // Index 2 is the third parameter and is tested against arg3; the other two keep their defaults
    // and do not object.
    required.actions.emplace_back().actionParams[2] = {type, content};
    EXPECT_EQ(required.Satify({.arg3 = argument}), accepted) << EnumName(type) << " " << content << " " << argument;
  }
}

TEST_F(Catalogues, APackageIsFoundByTheIdThatTheStoreUses) {
  const auto& packages = Install<IAPPackageAsset>(
      R"({"datas": [{"id": 1, "productId": "a", "androidProductId": "b"},
                    {"id": 2, "productId": "c", "androidProductId": "d", "promotionProductId": "sale"}]})");
  EXPECT_EQ(packages.Find("a"), packages.Find(1));
  EXPECT_EQ(packages.Find("sale"), packages.Find(2));
  EXPECT_FALSE(packages.Find(""));

  // With unified ids the common productId counts; without them this platform goes by
  // androidProductId, so "a" is no longer known and "b" is.
  GlobalConfig::Ins()->unifyProductId = false;
  EXPECT_FALSE(packages.Find("a"));
  EXPECT_EQ(packages.Find("b"), packages.Find(1));
}

TEST_F(Catalogues, AuthoringNeedsAStatAndMakesOneTrackForIt) {
  LayerAsset& layers = LayerAsset::Require();
  const std::size_t layerGroups = layers.Groups().size();
  // Layers throw on a missing stat and must leave their groups untouched; the tracks further down
  // return an empty result instead.
  EXPECT_EQ(ErrorOf([&] { layers.CreateGroup(nullptr); }), "Stat is null");
  EXPECT_EQ(ErrorOf([&] { layers.DeleteGroup(nullptr); }), "Stat is null");
  EXPECT_EQ(layers.Groups().size(), layerGroups);

  StatProgressAsset& tracks = InstallLinkedTracks();
  int changes = 0;
  Scope scope;
  tracks.onGroupChanged.Connect(scope, [&] { ++changes; });
  const auto stat = std::make_shared<StatDefinition>("Fame");
  const auto made = tracks.CreateGroup(stat);
  // A stat has one track at most, so a second request returns the first. It raises no event
  // either: the two changes counted are one creation and one deletion.
  EXPECT_EQ(tracks.CreateGroup(stat), made);
  EXPECT_FALSE(tracks.CreateGroup(nullptr));
  EXPECT_EQ(tracks.FindGroupByStat(stat->id), made);
  tracks.DeleteGroup(*stat);
  EXPECT_FALSE(tracks.FindGroupByStat(stat->id));
  EXPECT_EQ(changes, 2);
}

TEST_F(Catalogues, ALeagueCopiesWithItsOwnReward) {
  const auto league = ArenaAsset::Ins()->FindLeagueByStatValue(1);
  const auto copy = league->Clone();
  EXPECT_EQ(copy->name, "Silver");
  // If the copy shared the pointer, editing its reward would change the original league too.
  EXPECT_NE(copy->reward, league->reward);
  EXPECT_EQ(copy->reward->chests.size(), 1u);
}

TEST_F(Catalogues, TracksGiveTheSpansOfTheirSteps) {
  const auto& tracks = InstallLinkedTracks();
  // A passive step reaches from its own requirement to the next one, 100 to 250, and the last has
  // no width. The active track's first step starts at 0 and ends at the next requirement, 200.
  EXPECT_EQ(tracks.GetRange(1, 1), Range::By(100, 250));
  EXPECT_EQ(tracks.GetRange(1, 2), Range::By(250, 250));
  EXPECT_EQ(tracks.GetRange(2, 1), Range::By(0, 200));
  // With a step value of 10, 27 lies in the window from 20 to 30. A negative value is held in the
  // first window.
  EXPECT_EQ(tracks.FindGroup(2)->GetLoopRange(27), Range::By(20, 30));
  EXPECT_EQ(tracks.FindGroup(2)->GetLoopRange(-7), Range::By(0, 10));
  // -0 equals 0 in a comparison, so only the sign bit can reveal it.
  EXPECT_FALSE(std::signbit(tracks.FindGroup(2)->GetLoopRange(-7).min)) << "a window that starts at -0";
  EXPECT_EQ(tracks.Find(1, 1)->StepToNext(), 150);
  EXPECT_EQ(tracks.Find(1, 2)->StepToNext(), 0);
  // The highest step whose requirement is met: 249 reaches 200 but not 250.
  EXPECT_EQ(tracks.FindByRequire(2, 249)->id, 22);
  // The first step covers linked requirements from 100 up to but not including 250, which are
  // steps 21 and 22. Step 23, at exactly 250, belongs to the second.
  EXPECT_EQ(Ids(tracks.FindGroup(1)->FindLinkedProgresses(1)), (std::vector{21, 22}));
  EXPECT_EQ(Ids(tracks.FindGroup(1)->FindLinkedProgresses(2)), std::vector{23});
  EXPECT_EQ(ErrorOf([&] { tracks.Find(3, 1); }), "Group by stat id does not exists!");
}

TEST_F(Catalogues, AnUnlockMovesToTheLinkedStepThatMeetsItsCondition) {
  const auto& tracks = InstallLinkedTracks();
  const auto& unlocks = Install<UnlockContentAsset>(
      R"({"datas": [{"id": 5, "statId": 1, "requireValue": 2}], "unlockContents": [{"id": 7, "conditionId": 5}]})");
  const auto content = unlocks.FindContent(7);
  EXPECT_EQ(Ids(tracks.Find(2, 1)->UnlockContents()), std::vector{7});

  // The condition asks for 2 in stat 1, a step that requires 250. On the linked track step 23 has
  // that requirement, so the content leaves step 21 for it.
  unlocks.UpdateLinkedProgress(*content);
  EXPECT_TRUE(tracks.Find(2, 1)->UnlockContents().empty());
  EXPECT_EQ(Ids(tracks.Find(2, 3)->UnlockContents()), std::vector{7});

  // Without a condition there is no step to belong to, so the update only takes the content away.
  content->conditionId = kNoId;
  unlocks.UpdateLinkedProgress(*content);
  EXPECT_TRUE(tracks.Find(2, 3)->UnlockContents().empty());
}

TEST_F(Catalogues, AnUnlockShowsWhatItOpensAndWatchesItsStat) {
  UnlockContentAsset& unlocks = UnlockContentAsset::Require();
  EXPECT_EQ(unlocks.FindContent(2201)->DisplayName(), "Golden Cup");
  const auto feature = unlocks.FindContent(2202);
  EXPECT_EQ(feature->Icon().Path(), "art/kit/icon_trophy");

  // The stat is compared unrounded: 4.9 does not pass for 5.
  player->stats[kLevel] = 4.9f;
  EXPECT_FALSE(feature->UnlockCondition()->Satify());
  player->stats[kLevel] = 5;
  EXPECT_TRUE(feature->UnlockCondition()->Satify());

  EXPECT_TRUE(unlocks.FindConditions(404).empty());
  // Stat 404 has no conditions, yet it is listed here after kLevel.
  EXPECT_EQ(unlocks.StatIds(), (std::vector{kLevel, 404}));
}

}  // namespace
}  // namespace kivra
