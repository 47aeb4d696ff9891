/*
 * Covers how a player's level selects a content layer and how chests, shops, packages, the arena
 * and online rewards take their overrides from it. SetLevel writes the stat and has the active
 * layer worked out again, after which the tests ask the catalogues for the content. Chests look up
 * the active layer, while the other lookups tested here are handed a layer or its id.
 */
#include "definitions/catalogues/arena_asset.h"
#include "definitions/catalogues/iap_package_asset.h"
#include "definitions/catalogues/online_reward_asset.h"
#include "definitions/catalogues/shop_asset.h"
#include "definitions/content_test.h"
#include "definitions/layers/layer_asset.h"

namespace kivra {
namespace {

class ContentLayers : public ContentTest {
 protected:
  static constexpr int kBeginner = 2401, kRegular = 2402, kVeteran = 2403;

  // The stat must be written first: UpdateActiveLayer receives just its id and has to find the new
  // value on the player.
  void SetLevel(StatValue level) {
    player->stats[kLevel] = level;
    LayerHelper::UpdateActiveLayer(kLevel);
  }

  static float CoinsInChest() {
    const ChestAsset& chests = ChestAsset::Require();
    return chests.GetActualChestContent(*chests.Find(kWoodenChest)).currencies.at(0)->amount.min;
  }
};

TEST_F(ContentLayers, AChestFollowsTheStatButAShopKeepsItsStoredLayer) {
  const ShopAsset& shops = ShopAsset::Require();
  SetLevel(4);
  EXPECT_EQ(CoinsInChest(), 100);
  SetLevel(5);
  EXPECT_EQ(CoinsInChest(), 300);
  // Taken at level 5 and kept through the level changes below, as a shop would keep it until its
  // next refresh.
  const int storedLayerId = shops.GetActiveLayer()->id;

  for (const auto& [level, coins] : {std::pair{8, 800}, {4, 100}}) {
    SetLevel(level);
    EXPECT_EQ(CoinsInChest(), coins);
    // The offer is the same at levels 8 and 4, because the layer passed in decides it and not the
    // active one.
    const auto offer = shops.GetShopLayer(shops.GetLayerById(storedLayerId), *shops.FindShop(501));
    EXPECT_EQ(Ids(offer->shopItems), (std::vector{5014, 5015}));
  }
}

TEST_F(ContentLayers, EitherSwitchTurnsLayeringOff) {
  SetLevel(5);
  // Turns off one switch at a time and restores it before the next, so each is shown to be enough
  // alone. Level 5 would give 300 coins with layering on, and 100 is the chest's own amount.
  for (bool* enabled : {&ChestAsset::Ins()->layerEnabled, &ChestAsset::Ins()->Find(kWoodenChest)->layerEnabled}) {
    *enabled = false;
    EXPECT_EQ(CoinsInChest(), 100);
    *enabled = true;
  }
}

TEST_F(ContentLayers, TheLastLayerReachedInAuthoringOrderIsActive) {
  Install<LayerAsset>(R"({"groups": [{"id": 11}], "datas": [{"id": 1, "groupId": 11, "requireValue": 0},
    {"id": 2, "groupId": 11, "requireValue": 100}, {"id": 3, "groupId": 11, "requireValue": 50}]})");
  // Layer 3 needs less than layer 2 but is listed after it. At 120 all three are reached and the
  // last one listed wins, 49.9 reaches just layer 1, and -5 reaches none, which reads as 0.
  const std::pair<StatValue, int> cases[] = {{120, 3}, {50, 3}, {49.9f, 1}, {-5, 0}};
  for (const auto& [level, layerId] : cases) {
    SetLevel(level);
    EXPECT_EQ(FieldOf(LayerHelper::GetActiveLayer(kLevel), &LayerDetail::id), layerId) << level.ToString();
  }
}

TEST_F(ContentLayers, LinksAreFollowedOnce) {
  constexpr int kCashPackages = 302;
  const IAPPackageAsset& packages = IAPPackageAsset::Require();
  const ArenaAsset& arena = ArenaAsset::Require();
  const auto regular = LayerAsset::Ins()->Find(kRegular);
  // Gives the regular layer links of its own, one to a layer that does not exist and one to the
  // beginner layer, so that following a second link would change the results below.
  regular->arenaLinkedLayer = 404;
  regular->iapPackageGroups[0]->iapLinkedLayer = kBeginner;

  // The veteran layer leads to the regular one and the search ends there, although that group
  // links onward. Starting at the regular layer, the one step goes to the beginner layer, which
  // has no such group.
  EXPECT_EQ(packages.GetIAPGroupLayer(kVeteran, kCashPackages), regular->iapPackageGroups[0]);
  EXPECT_FALSE(packages.GetIAPGroupLayer(kRegular, kCashPackages));
  EXPECT_FALSE(packages.GetIAPGroupLayer(kBeginner, kCashPackages));
  EXPECT_EQ(arena.GetLevelLayer(arena.GetLayerById(kVeteran), 1), regular->battlePassLevels[0]);
  EXPECT_FALSE(arena.GetLevelLayer(regular, 1));
}

TEST_F(ContentLayers, AnOverrideStartsAsACopyAndOnlineRewardsHaveNoFallback) {
  const OnlineRewardAsset& online = OnlineRewardAsset::Require();
  const OnlineRewardDetail& tier = *online.onlineRewards[0];
  const auto layer = LayerAsset::Ins()->Find(kRegular);
  const auto& copied = layer->onlineRewards.emplace_back(std::make_shared<OnlineRewardLayer>(tier));
  // Changes the copy's amount to 1. The original must still read 100, so the copy may not share
  // its rewards or currencies.
  copied->rewards[0]->currencies[0]->amount.min = 1;

  EXPECT_EQ(online.FindReward(tier.id, tier.rewards[0]->id)->currencies[0]->amount.min, 100);
  EXPECT_EQ(online.FindReward(layer, tier.id, copied->rewards[0]->id), copied->rewards[0]);
  // The copied reward has an id of its own, so the original's id is unknown within the layer. The
  // search does not fall back to the base list.
  EXPECT_FALSE(online.FindReward(layer, tier.id, tier.rewards[0]->id));
  EXPECT_EQ(ErrorOf([&] { online.FindReward(nullptr, tier.id, 0); }), "Layer is null");
}

}  // namespace
}  // namespace kivra
