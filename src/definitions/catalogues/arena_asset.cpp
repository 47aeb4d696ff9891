/*
 * Describes the arena's leagues and battle pass to an `Archive`, and looks up their records.
 * `PassFields` holds the part that a season and the arena asset have in common, so both use the
 * same keys for it.
 */
#include "definitions/catalogues/arena_asset.h"

#include "definitions/catalogues/stat_progress_asset.h"
#include "definitions/layers/layer_asset.h"

namespace kivra {

// Takes over what the two records share; `league` and `reward` keep their defaults.
LeagueDetail::LeagueDetail(const ProgressDetail& progress)
    : name(progress.name), displayName(progress.displayName), statValue(progress.statValue) {}

void LeagueDetail::Fields(Archive& a) {
  a("name", name)("displayName", displayName)("league", league)("statValue", statValue)("reward", reward);
}

std::shared_ptr<BattlePassLevel> BattlePassLevel::Clone() const {
  // The copy constructor copies pointers, so both levels share their rewards until the next two
  // lines give the copy its own. Both rewards must be set.
  auto copy = std::make_shared<BattlePassLevel>(*this);
  copy->reward = kivra::Clone(*reward);
  copy->premiumReward = kivra::Clone(*premiumReward);
  return copy;
}

void BattlePassLevel::Fields(Archive& a) {
  a("level", level)("requireValue", requireValue)("reward", *reward)("premiumReward", *premiumReward);
}

std::shared_ptr<BattlePassLevel> BattlePass::FindLevel(int level) const {
  return FindBy(levels, &BattlePassLevel::level, level);
}

void BattlePass::PassFields(Archive& a) {
  a("requireStatId", requireStatId)("premiumStatId", premiumStatId)("requireDescription", requireDescription);
  a("levels", levels)("finalLevel", finalLevel);
}

BattlePassSeason::BattlePassSeason(std::string name) : BaseData(std::move(name)) {
  // Present from the start, and marked with `kNoLevel` in place of a level number.
  finalLevel = std::make_shared<BattlePassLevel>(kNoLevel);
}

void BattlePassSeason::Fields(Archive& a) {
  BaseData::Fields(a);
  PassFields(a);
}

std::shared_ptr<LeagueDetail> ArenaAsset::FindLeague(int league) const {
  return FindBy(leagues, &LeagueDetail::league, league);
}

std::shared_ptr<LeagueDetail> ArenaAsset::FindLeagueByStatValue(int statValue) const {
  return FindBy(leagues, &LeagueDetail::statValue, statValue);
}

std::shared_ptr<BattlePassLevelLayer> ArenaAsset::GetLevelLayer(std::shared_ptr<LayerDetail> layer, int level) const {
  if (!layer || !layerEnabled) return nullptr;
  // A linked layer supplies the levels in place of the one passed in. The link is followed once,
  // so a link on that second layer is not looked at. The parameter is a copy of the pointer, so
  // the caller's stays as it was.
  if (layer->arenaLinkedLayer != kNoId) layer = GetLayerById(layer->arenaLinkedLayer);
  return layer ? FindBy(layer->battlePassLevels, &BattlePassLevelLayer::level, level) : nullptr;
}

void ArenaAsset::Fields(Archive& a) {
  a("leagueStatId", leagueStatId)("seasonDuration", seasonDuration)("leagues", leagues);
  // The pass and layer fields go into the same archive as the asset's own, so their keys must
  // differ.
  PassFields(a);
  LayerFields(a);
}

}  // namespace kivra
