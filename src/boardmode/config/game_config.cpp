/*
 * Loads the mode's settings from an asset, checks them and answers lookups from them. Fields reads
 * the lists and then has IndexAndCheck build the two dictionaries, so the colour and money lookups
 * work only after a load. Level and slot lookups scan their lists and fall back on an earlier
 * entry, which the load guarantees to exist. The rest works out the scale of a case, plays pooled
 * bursts and helps an editor to start new entries as copies.
 */
#include "boardmode/config/game_config.h"

#include "core/extensions/list_ext.h"
#include "core/pools/pool_system.h"
#include "engine/render/particles.h"

namespace Brevano {
namespace {

// The burst goes back to its pool after `duration`, whether or not its particles have finished, so
// the caller picks a time that suits the recipe. The recipe needs a ParticleEmitter in it.
void PlayBurst(const Template& recipe, Vec2 position, float duration) {
  const Ref<Node> burst = kivra::PoolSystem::RequireObject(recipe);
  burst->SetWorldPosition(position).GetInChildren<ParticleEmitter>()->Play();
  Tween::DelayedCall(burst, duration, [burst] { kivra::PoolSystem::ReturnObject(burst); });
}

/// Remembers the length of `list`, and says whether it has grown by one entry that has another before it.
template <class List>
bool HasGrownByOne(const List& list, std::size_t& lastLength) {
  // The exchange comes first, so the length is remembered even when the answer is no. From 3 to 4
  // entries gives true; from 0 to 1 gives false, as there is nothing to copy.
  return std::exchange(lastLength, list.size()) + 1 == list.size() && list.size() >= 2;
}

}  // namespace

const LevelConfig& GameConfigSO::GetLevelConfig(GameMode gameMode) const {
  for (const LevelConfig& level : levelConfigs) {
    if (level.gameMode == gameMode) return level;
  }
  return levelConfigs.at(0);
}

// An exact match returns at once; otherwise the first set of the mode is remembered on the way.
// With sets for rounds 1 and 2, round 5 gets the set of round 1.
const RoundMoneyConfigs& GameConfigSO::GetRoundMoneyConfigs(GameMode gameMode, int round) const {
  const RoundMoneyConfigs* firstOfMode = nullptr;
  for (const RoundMoneyConfigs& set : roundMoneyConfigs) {
    if (set.gameMode != gameMode) continue;
    if (set.round == round) return set;
    if (!firstOfMode) firstOfMode = &set;
  }
  return firstOfMode ? *firstOfMode : roundMoneyConfigs.at(0);
}

// Throws for a rank without a colour, but IndexAndCheck refuses an asset in which a slot uses such
// a rank.
const MoneyColorConfig& GameConfigSO::GetMoneyColorConfig(ColorRankEnum rank) const {
  return moneyColorConfigDict.at(rank);
}

// Throws for an amount that moneyConfigs does not list.
const MoneyConfig& GameConfigSO::GetMoneyConfig(int money) const { return moneyConfigDict.at(money); }

// Where ranges overlap, the earlier one in the list wins.
const MoneyDropConfig* GameConfigSO::GetMoneyDropConfig(int money) const {
  for (const MoneyDropConfig& drop : moneyDropConfigs) {
    if (drop.moneyRangeMin <= money && money <= drop.moneyRangeMax) return &drop;
  }
  return nullptr;
}

float GameConfigSO::GetCaseSize() const {
  // A row has one gap fewer than it has cases. With the default measures, a screen 1080 wide
  // leaves 1080 - 100 - 150 = 830.
  return GetCaseSize(Screen::Size().x - casePaddingLeft - casePaddingRight - caseSpacingX * (maxCaseLine - 1));
}

float GameConfigSO::GetCaseSize(float availableWidth) const {
  // Guards the divisions below.
  if (maxCaseLine <= 0 || originalCaseWidth <= 0) return 1;
  // A width of 830 for 4 cases gives 207.5 each, and 207.5 / 220 is about 0.94. The clamp keeps
  // wide screens from enlarging the cases and turns a negative width into 0.
  return Clamp01(availableWidth / maxCaseLine / originalCaseWidth);
}

Sprite GameConfigSO::RandomGirlSprite() const { return ListExt::Random(girlSprites); }

void GameConfigSO::PlayTouchHitEffect(Vec2 position, float duration) const {
  PlayBurst(touchHitParticleSystem, position, duration);
}

void GameConfigSO::PlayGroundHitEffect(Vec2 position, float duration) const {
  PlayBurst(groundHitParticleSystem, position, duration);
}

void GameConfigSO::OnRoundMoneyConfigsArrayChanged() {
  if (!HasGrownByOne(roundMoneyConfigs, _lastRoundMoneyConfigsArrayLength)) return;
  roundMoneyConfigs.back() = roundMoneyConfigs.end()[-2];
  // A copy that kept its round would never be found, because GetRoundMoneyConfigs stops at the
  // first match.
  roundMoneyConfigs.back().round = 0;
}

void GameConfigSO::OnLevelConfigsArrayChanged() {
  if (HasGrownByOne(levelConfigs, _lastLevelConfigsArrayLength)) levelConfigs.back() = levelConfigs.end()[-2];
}

void GameConfigSO::Fields(Archive& a) {
  a("ballPrefab", ballPrefab)("valiCasePrefab", valiCasePrefab)("ballEffectPrefab", ballEffectPrefab);
  a("moneyEffectPrefab", moneyEffectPrefab)("moneyTooltipPrefab", moneyTooltipPrefab);
  a("groundHitParticleSystem", groundHitParticleSystem)("touchHitParticleSystem", touchHitParticleSystem);
  a("greenBallSprite", greenBallSprite)("redBallSprite", redBallSprite)("girlSprites", girlSprites);

  a("moneyConfigs", moneyConfigs)("roundMoneyConfigs", roundMoneyConfigs);
  a("moneyColorConfigs", moneyColorConfigs)("moneyDropConfigs", moneyDropConfigs);
  a("moneyBoardAutoCollect", moneyBoardAutoCollect)("ballPrepareMoveTime", ballPrepareMoveTime);

  a("swapCaseDuration", swapCaseDuration)("swapCaseDelayMax", swapCaseDelayMax);
  a("swapCaseDelayMin", swapCaseDelayMin)("swapCaseDelayStep", swapCaseDelayStep);
  a("additionalSwapCase", additionalSwapCase)("additionalSwapCasePercent", additionalSwapCasePercent);
  a("additionalSwapCasePercentIncrease", additionalSwapCasePercentIncrease);

  a("maxCaseLine", maxCaseLine)("caseSpacingX", caseSpacingX)("caseSpacingY", caseSpacingY);
  a("casePaddingLeft", casePaddingLeft)("casePaddingRight", casePaddingRight);
  a("originalCaseHeight", originalCaseHeight)("originalCaseWidth", originalCaseWidth);
  a("ballEffectDelayMax", ballEffectDelayMax)("ballEffectDelayMin", ballEffectDelayMin);
  a("ballEffectDelayStep", ballEffectDelayStep);

  a("goldenCaseBaseRatio", goldenCaseBaseRatio)("goldenCaseRatioIncrease", goldenCaseRatioIncrease);
  a("goldenCaseMultiplier", goldenCaseMultiplier)("goldenCaseSpecialTriggerRatio", goldenCaseSpecialTriggerRatio);
  a("goldenCaseSpecialTriggerCooldown", goldenCaseSpecialTriggerCooldown);
  a("goldenCaseSpecialTriggerRound", goldenCaseSpecialTriggerRound);
  a("boosterShuffleCaseMin", boosterShuffleCaseMin)("boosterShuffleCaseMax", boosterShuffleCaseMax);
  a("boosterShuffleCaseBallMin", boosterShuffleCaseBallMin)("boosterShuffleCaseBallMax", boosterShuffleCaseBallMax);

  a("levelConfigs", levelConfigs);
  // Only after reading: the dictionaries are already filled when an asset is written, and each
  // entry would then count as a duplicate.
  if (a.IsReading()) IndexAndCheck(a);
}

// The dictionaries hold copies, so later changes to the lists do not reach them.
void GameConfigSO::IndexAndCheck(const Archive& a) {
  // The fallbacks of GetLevelConfig and GetRoundMoneyConfigs take entry 0.
  if (levelConfigs.empty() || roundMoneyConfigs.empty()) a.Fail("needs a level and a set of money slots");
  if (goldenCaseMultiplier < 1 || boosterShuffleCaseBallMin < 1) a.Fail("must give every case one ball or more");

  for (const MoneyConfig& entry : moneyConfigs) {
    // emplace keeps the first entry and reports false for a second one with the same key.
    if (!moneyConfigDict.emplace(entry.money, entry).second) a.Fail(Format("lists the amount {} twice", entry.money));
  }
  for (const MoneyColorConfig& entry : moneyColorConfigs) {
    if (!moneyColorConfigDict.emplace(entry.rank, entry).second)
      a.Fail(Format("has two colours for {}", EnumName(entry.rank)));
  }
  // Has to follow the loop over the colours, since it looks up each slot's rank in their
  // dictionary. More slots than kMoneySlotCount are accepted, fewer are not.
  for (const RoundMoneyConfigs& set : roundMoneyConfigs) {
    if (std::ssize(set.roundMoneyConfigs) < kMoneySlotCount)
      a.Fail(Format("needs {} money slots for round {} of {}", kMoneySlotCount, set.round, EnumName(set.gameMode)));
    for (const RoundMoneyConfig& slot : set.roundMoneyConfigs) {
      if (!moneyColorConfigDict.contains(slot.colorRank))
        a.Fail(Format("has no colour for {}", EnumName(slot.colorRank)));
    }
  }
}

}  // namespace Brevano
