/*
 * Stores a time stamp's definition: the base record, its column and two flags.
 */
#include "definitions/properties/time_property.h"

namespace kivra {

void SynchronizableTimeDefinition::Fields(Archive& a) {
  BaseDefinition::Fields(a);
  ColumnFields(a);
  a("deletable", deletable)("sync", sync);
}

}  // namespace kivra
