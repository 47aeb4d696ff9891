/*
 * Builds a layer's overrides from base content and names the fields that each one stores. Rewards,
 * chest content and shop items are cloned, so editing an override leaves the base untouched. The
 * base id, or the level for a battle pass, is kept to tell which content is replaced. Quest and
 * package groups wrap each base entry in an override of its own, in the same order.
 */
#include "definitions/layers/layer_overrides.h"

#include "definitions/catalogues/arena_asset.h"
#include "definitions/catalogues/iap_package_asset.h"
#include "definitions/catalogues/online_reward_asset.h"
#include "definitions/catalogues/quest_asset.h"
#include "definitions/catalogues/shop_asset.h"

namespace kivra {

ChestLayer::ChestLayer(const ChestDetail& chest) : chestId(chest.id), content(chest.content.Clone()) {}

void ChestLayer::Fields(Archive& a) { a("chestId", chestId)("content", content); }

// The quest must have a reward, because the pointer is dereferenced to clone it.
QuestLayer::QuestLayer(const QuestDetail& quest)
    : name(quest.name), questId(quest.id), reward(kivra::Clone(*quest.reward)) {}

// The reward is archived through its pointer, which therefore must not be null, even when reading.
void QuestLayer::Fields(Archive& a) { a("name", name)("questId", questId)("reward", *reward); }

QuestGroupLayer::QuestGroupLayer(const QuestGroupDetail& questGroup, const Records<QuestDetail>& baseQuests)
    : name(questGroup.name), groupId(questGroup.id) {
  for (const auto& quest : baseQuests) quests.push_back(std::make_shared<QuestLayer>(*quest));
}

void QuestGroupLayer::Fields(Archive& a) { a("name", name)("groupId", groupId)("quests", quests); }

ShopLayer::ShopLayer(const ShopDetail& shop, const Records<ShopItemDetail>& baseItems)
    : name(shop.name), shopId(shop.id), shopItems(CloneAll(baseItems)) {}

void ShopLayer::Fields(Archive& a) { a("name", name)("shopId", shopId)("shopItems", shopItems); }

IAPPackageLayer::IAPPackageLayer(const kivra::IAPPackage& basePackage)
    : name(basePackage.name), iapPackageId(basePackage.id), rewards(CloneAll(basePackage.rewards)) {}

// Looks the package up on first use and keeps it. A null result is looked up again on the next
// call, but once a package is held, a change of `iapPackageId` has no effect.
std::shared_ptr<IAPPackage> IAPPackageLayer::IAPPackage() const {
  if (!package) package = IAPPackageAsset::Require().Find(iapPackageId);
  return package;
}

void IAPPackageLayer::Fields(Archive& a) { a("name", name)("iapPackageId", iapPackageId)("rewards", rewards); }

// `iapLinkedLayer` stays at `kNoId`, so a new override starts without a link to another layer.
IAPPackageGroupLayer::IAPPackageGroupLayer(const IAPPackageGroup& packageGroup, const Records<IAPPackage>& basePackages)
    : name(packageGroup.name), groupId(packageGroup.id) {
  for (const auto& package : basePackages) packages.push_back(std::make_shared<IAPPackageLayer>(*package));
}

void IAPPackageGroupLayer::Fields(Archive& a) {
  a("name", name)("groupId", groupId)("iapLinkedLayer", iapLinkedLayer)("packages", packages);
}

OnlineRewardLayer::OnlineRewardLayer(const OnlineRewardDetail& onlineReward)
    : onlineRewardId(onlineReward.id), rewards(CloneAll(onlineReward.rewards)) {}

void OnlineRewardLayer::Fields(Archive& a) { a("onlineRewardId", onlineRewardId)("rewards", rewards); }

BattlePassLevelLayer::BattlePassLevelLayer(const BattlePassLevel& bpLevel)
    : level(bpLevel.level),
      reward(kivra::Clone(*bpLevel.reward)),
      premiumReward(kivra::Clone(*bpLevel.premiumReward)) {}

void BattlePassLevelLayer::Fields(Archive& a) { a("level", level)("reward", *reward)("premiumReward", *premiumReward); }

void LayerRewardList::Fields(Archive& a) { a("layerId", layerId)("rewards", rewards); }

void LayerRewardDetail::Fields(Archive& a) {
  RewardDetail::Fields(a);
  a("layerId", layerId);
}

}  // namespace kivra
