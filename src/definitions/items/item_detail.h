#pragma once

#include "definitions/items/distinct.h"
#include "definitions/items/item_definition.h"

namespace kivra {

class UnlockContentDetail;

/// One item of the catalogue, with a value for each property that its definition declares.
class ItemDetail : public BaseDetail<ItemDefinition>, public std::enable_shared_from_this<ItemDetail> {
 public:
  std::string displayName;
  Sprite icon;
  int initAmount = 0;
  /// -1 for no limit.
  int capacity = -1;
  /// Only active items are made in a new player's inventory.
  bool active = true;
  int unlockContentId = kNoId;
  Records<StatDetail> stats;
  Records<ReferenceDetail> refs;
  Records<AttributeDetail> attributes;
  Records<AssetReferenceDetail> assetReferences;
  Records<kivra::EnumDetail> enums;
  /// Settings of the game's own.
  FlexibleAsset<Json> extendConfig;

  ItemDetail() = default;
  explicit ItemDetail(const ItemDefinition& definition);

  std::shared_ptr<StatDetail> Stat(int statId) const;
  std::shared_ptr<StatDetail> Stat(const StatDefinition& definition) const { return Stat(definition.id); }
  void AddStat(const StatDefinition& definition);
  void RemoveStat(const StatDefinition& definition);

  std::shared_ptr<AttributeDetail> Attr(int attributeId) const;
  std::shared_ptr<AttributeDetail> Attr(const AttributeDefinition& definition) const { return Attr(definition.id); }
  void AddAttr(const AttributeDefinition& definition);
  void RemoveAttr(const AttributeDefinition& definition);

  std::shared_ptr<AssetReferenceDetail> AssetReference(int propertyId) const;
  std::shared_ptr<AssetReferenceDetail> AssetReference(const AssetReferenceDefinition& definition) const;
  void AddAssetReference(const AssetReferenceDefinition& definition);
  void RemoveAssetReference(const AssetReferenceDefinition& definition);

  std::shared_ptr<ReferenceDetail> Reference(int propertyId) const;
  std::shared_ptr<ReferenceDetail> Reference(const ReferenceDefinition& definition) const;
  void AddRef(const ReferenceDefinition& definition);
  void RemoveRef(const ReferenceDefinition& definition);

  std::shared_ptr<kivra::EnumDetail> EnumDetail(int enumId) const;
  void AddEnum(const EnumPropertyDefinition& definition);
  void RemoveEnum(const EnumPropertyDefinition& definition);

  /// The item's choice for an enum property as a `T`, by name or number; the zero value when it is neither.
  template <Enumeration T>
  T Type(int enumId) const {
    return static_cast<T>(EnumValue(enumId, [](std::string_view text) -> std::optional<int> {
      const std::optional<T> value = ParseEnum<T>(text);
      return value ? std::optional(static_cast<int>(*value)) : std::nullopt;
    }));
  }

  /// What unlocks the item; null unless its definition is unlocked by progress.
  std::shared_ptr<UnlockContentDetail> UnlockContent() const;
  void SetUnlockContent(std::shared_ptr<UnlockContentDetail> content);

  /// The item's view, made once and kept out of sight. Instantiate its `Source()` for a copy to show.
  Ref<Node> UITemplate();
  /// The parent of every item's view, which survives scene loads.
  static Node& EnsureTemplateContainer();

  void Fields(Archive& a) override;

 protected:
  std::shared_ptr<ItemDefinition> GetDefinition(int itemDefinitionId) const override;

 private:
  int EnumValue(int enumId, std::optional<int> (*parseName)(std::string_view)) const;

  inline static AppLocal<Ref<Node>> uiTemplateContainer;
  mutable OrderedMap<int, int> enumMap;
  mutable std::shared_ptr<UnlockContentDetail> unlockContent;
  Ref<Node> uiTemplate;
};

/// The component of an item definition's template that shows one item.
class UIItemDetail : public Component {
 public:
  virtual void SetItemDetail(std::shared_ptr<ItemDetail> itemDetail) = 0;
};

}  // namespace kivra
