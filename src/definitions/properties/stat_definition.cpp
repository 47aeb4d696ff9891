#include "definitions/properties/stat_definition.h"

void StatDefinition::Fields(Archive& a) {
  BaseDefinition::Fields(a);
  ColumnFields(a);
  a("type", type)("initValue", initValue)("safe", safe)("deletable", deletable)("sync", sync);
  a("layer", layer)("progress", progress)("lockContent", lockContent)("progressType", progressType);
  a("savable", savable)("distinct", distinct);
}

StatDetail::StatDetail(const StatDefinition& definition)
    : id(definition.id), name(definition.name), value(definition.initValue), distinct(definition.distinct) {}

void StatDetail::Fields(Archive& a) { a("id", id)("name", name)("value", value)("distinct", distinct); }

void StatListDefinition::Fields(Archive& a) {
  BaseDefinition::Fields(a);
  a("displayName", displayName)("displayIcon", displayIcon)("type", type);
}

void StatListDetail::Fields(Archive& a) { a("name", name)("values", values); }
