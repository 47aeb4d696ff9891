#pragma once

#include "core/singleton.h"
#include "definitions/game/price_config.h"
#include "definitions/rewards/point_reward.h"

namespace kivra {

enum class GatchaDrawMethod { Table, Reward };

/// One prize of a game of chance.
struct BaseGatchaItemDetail : BaseData {
  Sprite icon;
  int weight = 1000;
  /// For authors; the draws go by `weight`.
  float probability = 1;
  std::shared_ptr<RewardDetail> reward = RewardDetail::New();
  bool isBigReward = false;

  using BaseData::BaseData;
  void Fields(Archive& a) override;
};

struct SpinItemConfig : BaseGatchaItemDetail {
  using BaseGatchaItemDetail::BaseGatchaItemDetail;
};

struct LuckyBoxConfig : BaseGatchaItemDetail {
  using BaseGatchaItemDetail::BaseGatchaItemDetail;
};

/// A wheel. Its limits count per day, and 0 is no limit.
struct SpinDetail : BaseData {
  bool freePerDay = true;
  /// A multi-spin costs `cost * multiSpin * multiSpinDiscount`.
  int multiSpin = 5;
  float multiSpinDiscount = 0.8f;
  PriceConfig cost;
  int limitSpinAmount = 0;
  Records<SpinItemConfig> spinItems;
  bool adsEnabled = false;
  int limitSpinWithAdsAmount = 0;
  /// Seconds.
  int spinWithAdsInterval = 0;
  bool pointEnabled = false;
  Sprite pointIcon;
  Records<PointReward> pointRewards;
  GatchaDrawMethod drawMethod = GatchaDrawMethod::Table;

  using BaseData::BaseData;

  std::shared_ptr<SpinItemConfig> FindSpinItem(int itemId) const;
  void Fields(Archive& a) override;
};

struct LuckyBoxesDetail : BaseData {
  static constexpr std::size_t kBoxCount = 9;

  PriceConfig cost;
  Records<LuckyBoxConfig> boxes;
  GatchaDrawMethod drawMethod = GatchaDrawMethod::Table;

  LuckyBoxesDetail() = default;
  explicit LuckyBoxesDetail(std::string name);

  void Fields(Archive& a) override;
};

class GatchaAsset : public SingletonScriptObject<GatchaAsset> {
 public:
  /// The days that one wheel, or one lucky-box game, stays before another is chosen.
  int spinDuration = 4;
  int luckyBoxDuration = 4;
  Records<SpinDetail> spins;
  Records<LuckyBoxesDetail> luckyBoxes;

  std::shared_ptr<SpinDetail> FindSpin(int spinId) const;
  std::shared_ptr<LuckyBoxesDetail> FindNineBoxes(int boxesId) const;

  void Fields(Archive& a);
};

}  // namespace kivra
