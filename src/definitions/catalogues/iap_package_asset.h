#pragma once

#include "definitions/catalogues/iap_trigger.h"
#include "definitions/group_asset.h"
#include "definitions/layers/layered_content.h"
#include "definitions/refresh_config.h"
#include "definitions/rewards/reward_detail.h"
#include "sdk/billing/product_type.h"

namespace kivra {

struct IAPPackageGroupLayer;

/// Something that the player can buy with real money.
struct IAPPackage : BaseData {
  int groupId = 0;
  std::string productId;
  std::string androidProductId;
  std::string iosProductId;
  float effectiveValue = 0;
  Sprite icon;
  std::string displayName;
  std::string description;
  /// The card used instead of the group's.
  Template customTemplate;
  sdk::ProductType type = sdk::ProductType::Consumable;
  /// How often it can be bought; -1 for no limit.
  int quantity = -1;
  bool activeOnLoad = true;
  /// Granted without a purchase.
  bool free = false;
  bool promotedOnActive = false;
  /// Its random items are drawn once, when it becomes active.
  bool specifyRandomItem = false;
  /// Part of the offer even when a refresh draws a limited number.
  bool showAlways = false;
  std::string promotionProductId;
  std::string promotionTitle;
  std::string promotionDescription;
  Sprite promotionIcon;
  /// Minutes.
  int promotionDuration = 300;
  Sprite decorBackground;
  /// The localisation key of the decoration's text; empty for no decoration.
  std::string decorContent;
  /// Per cent.
  int saleOff = 0;
  /// `rewards` lists alternatives, of which one is granted: by a stored index, or at random.
  bool useMultiRewards = false;
  bool randomMultiRewards = false;
  Records<RewardDetail> rewards{RewardDetail::New()};

  IAPPackage() = default;
  IAPPackage(std::string name, int groupId) : BaseData(std::move(name)), groupId(groupId) {}

  /// The id that the store knows it by, which depends on whether product ids are unified.
  const std::string& ProductId() const;
  std::string ToString() const override { return name + " - " + productId; }
  void Fields(Archive& a) override;
};

struct IAPPackageGroup : BaseData {
  /// Each package grants twice on its own first purchase.
  bool x2FirstBuy = false;
  RefreshConfig refreshConfig;
  bool layerEnabled = false;
  /// Mirrored to the cloud copy.
  bool sync = false;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

class IAPPackageAsset : public BaseGroupAsset<IAPPackageAsset, IAPPackage, IAPPackageGroup>, public LayeredContent {
 public:
  Records<IAPTrigger> triggers;

  Records<IAPPackage> Packages() const { return Datas(); }
  int GetGroupId(const IAPPackage& data) const override { return data.groupId; }

  using BaseGroupAsset::Find;
  /// The first package that is sold under this id, promoted or not.
  std::shared_ptr<IAPPackage> Find(std::string_view productId) const;
  /// Follows the override's link once. Null means that the base content stands.
  std::shared_ptr<IAPPackageGroupLayer> GetIAPGroupLayer(int layerId, int groupId) const;

  void Fields(Archive& a);
};

}  // namespace kivra
