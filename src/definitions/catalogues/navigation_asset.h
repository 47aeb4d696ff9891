#pragma once

#include "core/singleton.h"
#include "definitions/records.h"

namespace kivra {

/// One step of a navigation: wait `delayTime` seconds, then raise a game event.
struct NavigationPath : BaseData {
  int gameEventId = 0;
  float delayTime = 0;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

/// The steps that take the player to a place of the interface.
struct NavigationData : BaseData {
  Records<NavigationPath> paths;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

class NavigationAsset : public SingletonScriptObject<NavigationAsset> {
 public:
  Records<NavigationData> navigationDatas;

  std::shared_ptr<NavigationData> FindNavigationData(int id) const;
  void Fields(Archive& a);
};

}  // namespace kivra
