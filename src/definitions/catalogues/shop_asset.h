#pragma once

#include "definitions/game/price_config.h"
#include "definitions/group_asset.h"
#include "definitions/layers/layered_content.h"

namespace kivra {

struct ShopLayer;

enum class ShopItemType { All, Currency, Item, Chest, Random };

/// Says what kind of content a shop sells.
struct ShopDefinition : BaseDefinition {
  ShopItemType type = ShopItemType::All;
  int itemDefinitionId = 0;

  ShopDefinition() = default;
  explicit ShopDefinition(std::string name) : BaseDefinition(std::move(name)) {}
  ShopDefinition(ShopItemType type, std::string name) : BaseDefinition(std::move(name)), type(type) {}

  void Fields(Archive& a) override;
};

struct ShopRotateConfig {
  bool enabled = false;
  /// How many items a `List` shop draws; 0 or less offers them all.
  int maxSlot = 6;
  /// Minutes between refreshes.
  int period = 1;

  void Fields(Archive& a);
};

/// A `List` shop draws up to `maxSlot` items, a `Slot` shop one for each slot number.
enum class ShopType { List, Slot };

/// A shop that sells for the game's own currencies.
struct ShopDetail : BaseDetail<ShopDefinition> {
  std::string displayName;
  ShopRotateConfig refreshConfig;
  ShopType type = ShopType::List;
  /// The card of its items.
  Template template_;
  bool activeOnLoad = true;
  /// A screen builds each card anew instead of reusing it.
  bool replaceTemplate = false;
  bool layerEnabled = false;
  /// Mirrored to the cloud copy.
  bool sync = false;
  bool removeItemOutStock = false;

  ShopDetail() = default;
  explicit ShopDetail(const ShopDefinition& definition) : BaseDetail(definition), displayName(definition.name) {}

  ShopItemType ItemType() const;
  std::string ToString() const override;
  void Fields(Archive& a) override;

 protected:
  std::shared_ptr<ShopDefinition> GetDefinition(int shopDefinitionId) const override;
};

/// A limited draw takes one of a shop's `One` offers and fills up with `Many` offers.
enum class ShopItemKind { One, Many };

/// One offer of a shop.
struct ShopItemDetail : BaseData {
  int shopId = 0;
  Sprite icon;
  int filteredId = kNoId;
  /// The currency, item, chest or random table, by `type`.
  int contentId = kNoId;
  int contentValue = 1;
  /// Purchases for each refresh; -1 for no limit.
  int quantity = -1;
  int slot = -1;
  Template template_;
  ShopItemKind kind = ShopItemKind::Many;
  ShopItemType type = ShopItemType::All;
  PriceConfig price;
  std::string trackingId;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

class ShopAsset : public BaseGroupAsset<ShopAsset, ShopItemDetail, ShopDetail>, public LayeredContent {
 public:
  Records<ShopDefinition> shopDefinitions;

  Records<ShopItemDetail> Items() const { return Datas(); }
  Records<ShopDetail> Shops() const { return Groups(); }
  int GetGroupId(const ShopItemDetail& data) const override { return data.shopId; }

  std::shared_ptr<ShopDefinition> FindShopDefinition(int id) const;
  std::shared_ptr<ShopDefinition> FindShopDefinition(std::string_view name) const;
  std::shared_ptr<ShopItemDetail> FindItem(int detailId) const { return Find(detailId); }
  std::shared_ptr<ShopDetail> FindShop(int shopDetailId) const { return FindGroup(shopDetailId); }
  std::shared_ptr<ShopDetail> FindShop(const ShopDefinition& shopDefinition) const;
  std::shared_ptr<ShopLayer> GetShopLayer(const std::shared_ptr<LayerDetail>& layer,
                                          const ShopDetail& shopDetail) const;

  void AddItem(std::shared_ptr<ShopItemDetail> shopItem) { Add(std::move(shopItem)); }
  void RemoveItem(std::shared_ptr<ShopItemDetail> shopItem) { Remove(std::move(shopItem)); }
  void AddShop(std::shared_ptr<ShopDetail> shop) { AddGroup(std::move(shop)); }
  /// Either removes the shop, its items and its definition.
  void RemoveShop(std::shared_ptr<ShopDetail> shopDetail);
  void RemoveShop(std::shared_ptr<ShopDefinition> shopDefinition);

  void Fields(Archive& a);
};

}  // namespace kivra
