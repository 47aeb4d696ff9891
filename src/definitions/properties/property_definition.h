#pragma once

#include "definitions/properties/asset_property.h"
#include "definitions/properties/attribute_definition.h"
#include "definitions/properties/enum_property.h"
#include "definitions/properties/reference_property.h"
#include "definitions/properties/stat_definition.h"
#include "definitions/properties/time_property.h"

namespace kivra {

enum class PropertyType { Stat, Attribute, Reference, Enum, AssetReference, SyncTime };

/// One row of the authoring table. It has a slot for every kind, so that an author can switch `type` back and forth;
/// the accessors go to the slot that `type` selects.
class PropertyDefinition {
 public:
  PropertyType type = PropertyType::Stat;
  std::shared_ptr<StatDefinition> statDefinition;
  std::shared_ptr<AttributeDefinition> attributeDefinition;
  std::shared_ptr<ReferenceDefinition> referenceDefinition;
  std::shared_ptr<AssetReferenceDefinition> assetReferenceDefinition;
  std::shared_ptr<EnumPropertyDefinition> enumPropertyDefinition;
  std::shared_ptr<SynchronizableTimeDefinition> synchronizableTimeDefinition;
  bool deletable = true;
  /// The table offers a toggle for `Sync`.
  bool drawSync = true;

  /// A new row, with a fresh id in every slot.
  PropertyDefinition();
  explicit PropertyDefinition(std::shared_ptr<StatDefinition> stat);
  explicit PropertyDefinition(std::shared_ptr<AttributeDefinition> attribute);
  explicit PropertyDefinition(std::shared_ptr<ReferenceDefinition> reference);
  explicit PropertyDefinition(std::shared_ptr<AssetReferenceDefinition> assetReference);
  explicit PropertyDefinition(std::shared_ptr<EnumPropertyDefinition> enumProperty);
  explicit PropertyDefinition(std::shared_ptr<SynchronizableTimeDefinition> time);

  int Id() const;
  std::string Name() const;
  void SetName(std::string name);
  std::string DisplayName() const;
  void SetDisplayName(std::string displayName);
  Sprite DisplayIcon() const;
  void SetDisplayIcon(Sprite icon);
  int ColWidth() const;
  void SetColWidth(int width);
  bool Sync() const { return sync; }
  void SetSync(bool value);
  std::string ValueType() const;

 private:
  /// What the selected definition has to offer; null where it has no such thing.
  struct Slot {
    BaseData* record = nullptr;
    Column* column = nullptr;
    LabelledColumn* label = nullptr;
    bool* sync = nullptr;
  };

  explicit PropertyDefinition(PropertyType type);
  Slot SlotOf(PropertyType kind) const;

  bool sync = false;
};

}  // namespace kivra
