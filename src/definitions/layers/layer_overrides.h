/*
 * Holds the records that a layer carries for each kind of content, with an id or level that points
 * back at the base entry. Single rewards sit behind pointers that start at `RewardDetail::New()`,
 * because archiving dereferences them. Groups nest further override records, each with its own id.
 */
#pragma once

#include "definitions/catalogues/chest_asset.h"

// What a layer puts in the place of base content. Each constructor starts an override as a copy of that content.

namespace kivra {

// Only references, shared pointers and `Records` of these appear below, so declarations are
// enough; the `.cpp` includes the headers that it needs to copy from them.
struct BattlePassLevel;
struct IAPPackage;
struct IAPPackageGroup;
struct OnlineRewardDetail;
struct QuestDetail;
struct QuestGroupDetail;
struct ShopDetail;
struct ShopItemDetail;

// `content` is held by value, so its full type must be known here.
struct ChestLayer : Cloneable<ChestLayer> {
  int chestId = 0;
  ChestContent content;

  ChestLayer() = default;
  explicit ChestLayer(const ChestDetail& chest);
  void Fields(Archive& a);
};

struct QuestLayer : Cloneable<QuestLayer> {
  std::string name;
  int questId = 0;
  std::shared_ptr<RewardDetail> reward = RewardDetail::New();

  QuestLayer() = default;
  explicit QuestLayer(const QuestDetail& quest);
  void Fields(Archive& a);
};

struct QuestGroupLayer : Cloneable<QuestGroupLayer> {
  std::string name;
  int groupId = 0;
  Records<QuestLayer> quests;

  QuestGroupLayer() = default;
  QuestGroupLayer(const QuestGroupDetail& questGroup, const Records<QuestDetail>& baseQuests);
  void Fields(Archive& a);
};

struct ShopLayer : Cloneable<ShopLayer> {
  std::string name;
  int shopId = 0;
  /// The shop's whole offer. An empty list overrides nothing.
  Records<ShopItemDetail> shopItems;

  ShopLayer() = default;
  ShopLayer(const ShopDetail& shop, const Records<ShopItemDetail>& baseItems);
  void Fields(Archive& a);
};

class IAPPackageLayer : public Cloneable<IAPPackageLayer> {
 public:
  std::string name;
  int iapPackageId = 0;
  Records<RewardDetail> rewards;

  IAPPackageLayer() = default;
  // The method `IAPPackage` below hides the struct's name inside this class, hence the `kivra::`
  // prefix.
  explicit IAPPackageLayer(const kivra::IAPPackage& basePackage);

  std::shared_ptr<kivra::IAPPackage> IAPPackage() const;
  void Fields(Archive& a);

 private:
  // Filled by `IAPPackage()`, which is const, so this has to be `mutable`. It is not archived; the
  // id is enough to find it again.
  mutable std::shared_ptr<kivra::IAPPackage> package;
};

struct IAPPackageGroupLayer : Cloneable<IAPPackageGroupLayer> {
  std::string name;
  int groupId = 0;
  /// Another layer, whose override of this group is used instead.
  int iapLinkedLayer = kNoId;
  Records<IAPPackageLayer> packages;

  IAPPackageGroupLayer() = default;
  IAPPackageGroupLayer(const IAPPackageGroup& packageGroup, const Records<IAPPackage>& basePackages);
  void Fields(Archive& a);
};

struct OnlineRewardLayer : Cloneable<OnlineRewardLayer> {
  int onlineRewardId = 0;
  Records<RewardDetail> rewards;

  OnlineRewardLayer() = default;
  explicit OnlineRewardLayer(const OnlineRewardDetail& onlineReward);
  void Fields(Archive& a);
};

// Goes by its level number and has no id. The base level must have both rewards, since each is
// cloned through its pointer.
struct BattlePassLevelLayer : Cloneable<BattlePassLevelLayer> {
  int level = 0;
  std::shared_ptr<RewardDetail> reward = RewardDetail::New();
  std::shared_ptr<RewardDetail> premiumReward = RewardDetail::New();

  BattlePassLevelLayer() = default;
  explicit BattlePassLevelLayer(const BattlePassLevel& bpLevel);
  void Fields(Archive& a);
};

// One layer's rewards, in a list that `LayerHelper::GetRewards` searches by `layerId`.
struct LayerRewardList {
  int layerId = 0;
  Records<RewardDetail> rewards;

  void Fields(Archive& a);
};

struct LayerRewardDetail : RewardDetail {
  int layerId = 0;

  using RewardDetail::RewardDetail;
  void Fields(Archive& a) override;
};

}  // namespace kivra
