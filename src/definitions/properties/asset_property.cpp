/*
 * Copies id, name and type from a property's definition into an item's value; archiving that value
 * stores the reference, not the loaded asset.
 */
#include "definitions/properties/asset_property.h"

namespace kivra {

void AssetReferenceDefinition::Fields(Archive& a) {
  BaseData::Fields(a);
  ColumnFields(a);
  a("type", type);
}

AssetReferenceDetail::AssetReferenceDetail(const AssetReferenceDefinition& definition)
    : id(definition.id), name(definition.name), type(definition.type) {}

void AssetReferenceDetail::Fields(Archive& a) {
  a("id", id)("name", name)("type", type)("assetReference", assetReference);
}

}  // namespace kivra
