/*
 * Links a group to its driving stat by id and finds the stat at first use.
 */
#include "definitions/properties/stat_group.h"

#include "definitions/properties/user_property_asset.h"

namespace kivra {

StatGroup::StatGroup(const ::StatDefinition& drivingStat) : statId(drivingStat.id) {
  id = drivingStat.id;
  name = drivingStat.name;
}

std::shared_ptr<::StatDefinition> StatGroup::StatDefinition() const {
  // A hit is kept for the group's lifetime; a null answer is not, so the next call asks again.
  if (!stat) stat = UserPropertyAsset::Require().FindStat(statId);
  return stat;
}

void StatGroup::Fields(Archive& a) {
  BaseData::Fields(a);
  a("statId", statId);
}

}  // namespace kivra
