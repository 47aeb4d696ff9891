#pragma once

#include <memory>

#include "definitions/catalogues/shop_asset.h"

namespace kivra {

/// One offer that is on sale in a shop.
class ShopItem final {
 public:
  static constexpr int kUnlimited = -1;

  /// For loading.
  ShopItem() = default;
  /// A random offer draws its item now.
  explicit ShopItem(std::shared_ptr<ShopItemDetail> definition);

  /// The quantity has changed.
  Signal<ShopItem&> OnUpdated;

  /// A roll of a random offer's table; `kNoId` for other offers, and when the table gives nothing.
  static int GetContentId(const ShopItemDetail& definition);

  int DetailId() const { return detailId; }
  const std::shared_ptr<ShopItemDetail>& Detail() const { return detail; }
  void SetDetail(std::shared_ptr<ShopItemDetail> definition) { detail = std::move(definition); }

  int Quantity() const { return quantity; }
  bool OutStock() const { return quantity == 0; }
  const PriceConfig& Price() const { return detail->price; }
  /// The item of a random offer, or `kNoId`.
  int DrawnId() const { return contentId; }
  int ContentId() const { return contentId != kNoId ? contentId : detail->contentId; }
  int ContentValue() const { return detail->contentValue; }
  /// The catalogues hold what the offer grants.
  bool HasContent() const;

  Sprite Icon() const;
  /// The view of the item on offer, if it has one.
  Template ItemPrefab() const;

  /// Stops at 0, and leaves an unlimited offer alone.
  void AddQuantity(int amount);
  /// Takes over what another device has recorded, and tells nobody.
  void Restore(int stock, int drawnId);

  void Fields(Archive& a) { a("detailId", detailId)("quantity", quantity)("contentId", contentId); }

 private:
  int detailId = kNoId;
  int quantity = kUnlimited;
  int contentId = kNoId;
  std::shared_ptr<ShopItemDetail> detail;
};

}  // namespace kivra
