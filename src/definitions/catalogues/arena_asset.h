#pragma once

#include "core/singleton.h"
#include "definitions/layers/layered_content.h"
#include "definitions/rewards/reward_detail.h"

namespace kivra {

struct BattlePassLevelLayer;
class ProgressDetail;

struct LeagueDetail : Cloneable<LeagueDetail> {
  std::string name;
  std::string displayName;
  int league = 0;
  /// The value of the league stat that stands for this league.
  int statValue = 0;
  std::shared_ptr<RewardDetail> reward;

  LeagueDetail() = default;
  explicit LeagueDetail(const ProgressDetail& progress);

  void Fields(Archive& a);
};

struct BattlePassLevel {
  int level;
  int requireValue = 0;
  std::shared_ptr<RewardDetail> reward = RewardDetail::New("Reward");
  std::shared_ptr<RewardDetail> premiumReward = RewardDetail::New("Premium Reward");

  explicit BattlePassLevel(int level = 0) : level(level) {}

  /// The copy's rewards have new ids.
  std::shared_ptr<BattlePassLevel> Clone() const;
  std::string ToString() const { return "Level " + std::to_string(level); }
  void Fields(Archive& a);
};

/// The ladder of a season pass.
struct BattlePass {
  static constexpr int kNoLevel = -1;

  /// The stat that climbs the levels, and the one that marks the premium pass as owned.
  int requireStatId = kNoId;
  int premiumStatId = kNoId;
  /// A format with {0} for the value that the current level requires.
  std::string requireDescription;
  Records<BattlePassLevel> levels;
  /// Kept apart from `levels`.
  std::shared_ptr<BattlePassLevel> finalLevel;

  int MaxLevel() const { return finalLevel ? finalLevel->level : kNoLevel; }
  std::shared_ptr<BattlePassLevel> FindLevel(int level) const;

 protected:
  void PassFields(Archive& a);
};

struct BattlePassSeason : BaseData, BattlePass {
  BattlePassSeason() = default;
  explicit BattlePassSeason(std::string name);

  void Fields(Archive& a) override;
};

/// The competitive season: its length, its leagues and its pass.
class ArenaAsset : public SingletonScriptObject<ArenaAsset>, public BattlePass, public LayeredContent {
 public:
  int leagueStatId = kNoId;
  /// Days.
  int seasonDuration = 30;
  Records<LeagueDetail> leagues;

  std::shared_ptr<LeagueDetail> FindLeague(int league) const;
  std::shared_ptr<LeagueDetail> FindLeagueByStatValue(int statValue) const;
  /// Follows the layer's link once. Null means that the base content stands.
  std::shared_ptr<BattlePassLevelLayer> GetLevelLayer(std::shared_ptr<LayerDetail> layer, int level) const;

  void Fields(Archive& a);
};

}  // namespace kivra
