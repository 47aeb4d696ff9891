#pragma once

#include "definitions/records.h"
#include "engine/render/sprite.h"

namespace kivra {

/// A part of the game that can be locked and announced.
struct FeatureConfig : BaseData {
  std::string displayName;
  Sprite icon;
  Template uiTemplate;
  bool locked = false;
  int unlockConditionId = kNoId;
  std::string description;
  bool canEditName = true;

  using BaseData::BaseData;

  // The built-in features. Saves hold them by id, so their ids are fixed.
  static std::shared_ptr<FeatureConfig> OnlineReward();
  static std::shared_ptr<FeatureConfig> Achievement();
  static std::shared_ptr<FeatureConfig> Arena();
  static std::shared_ptr<FeatureConfig> Gatcha();

  void Fields(Archive& a) override;
};

}  // namespace kivra
