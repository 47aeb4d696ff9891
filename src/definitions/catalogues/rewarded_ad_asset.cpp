/*
 * Serialises rewarded advertisements and their groups.
 */
#include "definitions/catalogues/rewarded_ad_asset.h"

namespace kivra {

void RewardedAdGroup::Fields(Archive& a) {
  BaseData::Fields(a);
  a("refreshConfig", refreshConfig);
}

void RewardedAdConfig::Fields(Archive& a) {
  BaseData::Fields(a);
  a("groupId", groupId)("icon", icon)("displayName", displayName)("watchRequire", watchRequire);
  // Dereferences `reward`, which therefore must not be null.
  a("context", context)("reward", *reward);
}

}  // namespace kivra
