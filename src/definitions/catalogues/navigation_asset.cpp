/*
 * Serialises navigations and finds one by id.
 */
#include "definitions/catalogues/navigation_asset.h"

namespace kivra {

void NavigationPath::Fields(Archive& a) {
  BaseData::Fields(a);
  a("gameEventId", gameEventId)("delayTime", delayTime);
}

void NavigationData::Fields(Archive& a) {
  BaseData::Fields(a);
  // Steps are stored inside their navigation; the asset keeps no separate list of them.
  a("paths", paths);
}

std::shared_ptr<NavigationData> NavigationAsset::FindNavigationData(int id) const {
  return FindById(navigationDatas, id);
}

void NavigationAsset::Fields(Archive& a) { a("navigationDatas", navigationDatas); }

}  // namespace kivra
