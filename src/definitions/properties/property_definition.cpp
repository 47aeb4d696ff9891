/*
 * Presents one of six kinds of definition through a single set of accessors. A constructor that
 * takes a definition first delegates to the private one, which fills every slot with an empty
 * definition, and then puts the caller's shared object in the slot of its kind, so edits made
 * through the row reach that object. The accessors ask `SlotOf` for pointers at each call, so a
 * change of `type` redirects them at once. `sync` is held twice, in the row and in the kinds that
 * have such a flag, and `SetSync` writes both.
 */
#include "definitions/properties/property_definition.h"

#include "definitions/properties/user_property_asset.h"

namespace kivra {

// `SlotOf` dereferences the selected pointer without a check, so every slot gets an object here
// and must stay non-null afterwards.
PropertyDefinition::PropertyDefinition(PropertyType type)
    : type(type),
      statDefinition(std::make_shared<StatDefinition>()),
      attributeDefinition(std::make_shared<AttributeDefinition>()),
      referenceDefinition(std::make_shared<ReferenceDefinition>()),
      assetReferenceDefinition(std::make_shared<AssetReferenceDefinition>()),
      enumPropertyDefinition(std::make_shared<EnumPropertyDefinition>()),
      synchronizableTimeDefinition(std::make_shared<SynchronizableTimeDefinition>()) {}

PropertyDefinition::PropertyDefinition() : PropertyDefinition(PropertyType::Stat) {
  using enum PropertyType;
  // Each slot draws its own id, so `Id()` changes when an author switches `type`. A new kind has
  // to join this list, or its record keeps the id it was constructed with.
  for (const PropertyType kind : {Stat, Attribute, Reference, AssetReference, Enum, SyncTime}) {
    SlotOf(kind).record->id = BaseData::RandomId();
  }
}

PropertyDefinition::PropertyDefinition(std::shared_ptr<StatDefinition> stat) : PropertyDefinition(PropertyType::Stat) {
  // The flags are copied before the move below, which leaves `stat` null.
  deletable = stat->deletable;
  sync = stat->sync;
  statDefinition = std::move(stat);
}

PropertyDefinition::PropertyDefinition(std::shared_ptr<AttributeDefinition> attribute)
    : PropertyDefinition(PropertyType::Attribute) {
  deletable = attribute->deletable;
  sync = attribute->sync;
  // Only string attributes other than the user id offer the toggle: a String named "Name" gives
  // true, a String named "UserId" or an attribute of another type gives false.
  drawSync = attribute->type == AttributeType::String && attribute->name != UserPropertyDefinition::kUserId;
  attributeDefinition = std::move(attribute);
}

PropertyDefinition::PropertyDefinition(std::shared_ptr<ReferenceDefinition> reference)
    : PropertyDefinition(PropertyType::Reference) {
  // A reference has no flags to copy, so the row keeps its defaults: deletable, not synced, toggle
  // shown.
  referenceDefinition = std::move(reference);
}

PropertyDefinition::PropertyDefinition(std::shared_ptr<AssetReferenceDefinition> assetReference)
    : PropertyDefinition(PropertyType::AssetReference) {
  assetReferenceDefinition = std::move(assetReference);
}

PropertyDefinition::PropertyDefinition(std::shared_ptr<EnumPropertyDefinition> enumProperty)
    : PropertyDefinition(PropertyType::Enum) {
  enumPropertyDefinition = std::move(enumProperty);
}

PropertyDefinition::PropertyDefinition(std::shared_ptr<SynchronizableTimeDefinition> time)
    : PropertyDefinition(PropertyType::SyncTime) {
  synchronizableTimeDefinition = std::move(time);
}

// The pointers lead into a definition that the row shares, so use them at once and don't keep them
// past a change of that slot. They allow writing although the method is const, because a const
// `shared_ptr` still gives access to a mutable object.
PropertyDefinition::Slot PropertyDefinition::SlotOf(PropertyType kind) const {
  const auto slotOf = [](auto& definition) {
    Slot slot{.record = &definition, .column = &definition};
    // Decided at compile time for each kind. A kind without the member leaves the pointer null: a
    // reference is a plain `Column`, so its `label` is null while `record` and `column` are set.
    if constexpr (requires { definition.displayName; }) slot.label = &definition;
    if constexpr (requires { definition.sync; }) slot.sync = &definition.sync;
    return slot;
  };
  switch (kind) {
    case PropertyType::Stat: return slotOf(*statDefinition);
    case PropertyType::Attribute: return slotOf(*attributeDefinition);
    case PropertyType::Reference: return slotOf(*referenceDefinition);
    case PropertyType::Enum: return slotOf(*enumPropertyDefinition);
    case PropertyType::AssetReference: return slotOf(*assetReferenceDefinition);
    case PropertyType::SyncTime: return slotOf(*synchronizableTimeDefinition);
  }
  // Reached only when `kind` is none of the six enumerators. The accessors test for null and then
  // return their fallbacks.
  return {};
}

int PropertyDefinition::Id() const {
  const BaseData* record = SlotOf(type).record;
  return record ? record->id : kNoId;
}

std::string PropertyDefinition::Name() const {
  const BaseData* record = SlotOf(type).record;
  return record ? record->name : "";
}

void PropertyDefinition::SetName(std::string name) {
  if (BaseData* record = SlotOf(type).record) record->name = std::move(name);
}

std::string PropertyDefinition::DisplayName() const {
  // References carry no label, so their heading is fixed and `SetDisplayName` has no effect on
  // them.
  if (type == PropertyType::Reference) return "Item Id";
  const LabelledColumn* label = SlotOf(type).label;
  return label ? label->displayName : "";
}

void PropertyDefinition::SetDisplayName(std::string displayName) {
  if (LabelledColumn* label = SlotOf(type).label) label->displayName = std::move(displayName);
}

Sprite PropertyDefinition::DisplayIcon() const {
  const LabelledColumn* label = SlotOf(type).label;
  return label ? label->displayIcon : Sprite();
}

void PropertyDefinition::SetDisplayIcon(Sprite icon) {
  if (LabelledColumn* label = SlotOf(type).label) label->displayIcon = std::move(icon);
}

int PropertyDefinition::ColWidth() const {
  const Column* column = SlotOf(type).column;
  return column ? column->colWidth : Column::kDefaultWidth;
}

void PropertyDefinition::SetColWidth(int width) {
  if (Column* column = SlotOf(type).column) column->colWidth = width;
}

void PropertyDefinition::SetSync(bool value) {
  sync = value;
  // `Sync()` reads the row's copy, so both have to change together. For a kind without a flag only
  // the row's copy changes.
  if (bool* flag = SlotOf(type).sync) *flag = value;
}

std::string PropertyDefinition::ValueType() const {
  switch (type) {
    // This is the authored `type`, which may differ from the kind of `initValue`.
    case PropertyType::Stat: return EnumName(statDefinition->type);
    case PropertyType::Attribute: return EnumName(attributeDefinition->type);
    case PropertyType::Reference: return "Item";
    case PropertyType::Enum: return "Enum";
    case PropertyType::AssetReference: return EnumName(assetReferenceDefinition->type);
    case PropertyType::SyncTime: return "Time";
  }
  return {};
}

}  // namespace kivra
