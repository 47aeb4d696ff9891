/*
 * Stores an item reference and the value an item holds for it. The detail copies its definition's
 * fields once, so later edits to the definition don't reach it.
 */
#include "definitions/properties/reference_property.h"

namespace kivra {

void ReferenceDefinition::Fields(Archive& a) {
  BaseDefinition::Fields(a);
  a("itemDefinitionId", itemDefinitionId)("colWidth", colWidth);
}

// `referenceId` stays `kNoId`, so a new detail names no item yet.
ReferenceDetail::ReferenceDetail(const ReferenceDefinition& definition)
    : id(definition.id), name(definition.name), itemDefinitionId(definition.itemDefinitionId) {}

void ReferenceDetail::Fields(Archive& a) {
  a("id", id)("name", name)("itemDefinitionId", itemDefinitionId)("referenceId", referenceId);
}

}  // namespace kivra
