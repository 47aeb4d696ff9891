/*
 * Names the fields of achievements and their groups for an `Archive`, those of the base first.
 */
#include "definitions/catalogues/achievement_asset.h"

namespace kivra {

void BaseAchievement::Fields(Archive& a) {
  BaseData::Fields(a);
  a("priority", priority)("description", description)("icon", icon)("removeOnClaimed", removeOnClaimed);
}

void AchievementDetail::Fields(Archive& a) {
  BaseAchievement::Fields(a);
  // Dereferenced, so `reward` must point to a record here.
  a("groupId", groupId)("reward", *reward)("require", require);
}

void AchievementGroupDetail::Fields(Archive& a) {
  BaseAchievement::Fields(a);
  a("reward", reward);
}

}  // namespace kivra
