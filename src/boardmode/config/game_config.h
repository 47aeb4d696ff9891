#pragma once

#include <map>
#include <vector>

#include "boardmode/config/level_config.h"
#include "boardmode/config/money_config.h"
#include "core/singleton.h"

namespace Brevano {

/// Everything that tunes the board-and-case mode. Times are in seconds and case measures in pixels.
class GameConfigSO final : public kivra::SingletonScriptObject<GameConfigSO> {
 public:
  // The asset names the templates, and the scene registers them.
  Template ballPrefab;
  Template valiCasePrefab;
  Sprite greenBallSprite;
  Sprite redBallSprite;
  Template ballEffectPrefab;
  Template moneyEffectPrefab;
  Template moneyTooltipPrefab;
  Template groundHitParticleSystem;
  Template touchHitParticleSystem;
  /// The host's pictures.
  std::vector<Sprite> girlSprites;

  std::vector<MoneyConfig> moneyConfigs;
  std::vector<RoundMoneyConfigs> roundMoneyConfigs;
  std::vector<MoneyColorConfig> moneyColorConfigs;
  std::vector<MoneyDropConfig> moneyDropConfigs;
  float moneyBoardAutoCollect = 5;
  /// One sweep of the holder from side to side.
  float ballPrepareMoveTime = 2;

  float swapCaseDuration = 1;
  float swapCaseDelayMax = 0.5f;
  float swapCaseDelayMin = 0.1f;
  float swapCaseDelayStep = 0.1f;
  /// The most swaps that run beside the main one.
  int additionalSwapCase = 2;
  float additionalSwapCasePercent = 0.1f;
  float additionalSwapCasePercentIncrease = 0.05f;

  int maxCaseLine = 4;
  float caseSpacingX = 50;
  float caseSpacingY = 50;
  float casePaddingLeft = 50;
  float casePaddingRight = 50;
  float originalCaseHeight = 164;
  float originalCaseWidth = 220;

  // Between the balls that leave an opened case.
  float ballEffectDelayMax = 0.1f;
  float ballEffectDelayMin = 0.1f;
  float ballEffectDelayStep = 0.1f;

  float goldenCaseBaseRatio = 0.1f;
  float goldenCaseRatioIncrease = 0.02f;
  int goldenCaseMultiplier = 10;
  float goldenCaseSpecialTriggerRatio = 0.5f;
  /// In games.
  int goldenCaseSpecialTriggerCooldown = 3;
  int goldenCaseSpecialTriggerRound = 2;

  int boosterShuffleCaseMin = 1;
  int boosterShuffleCaseMax = 4;
  int boosterShuffleCaseBallMin = 5;
  int boosterShuffleCaseBallMax = 10;

  std::vector<LevelConfig> levelConfigs;

  /// Falls back on the first level.
  const LevelConfig& GetLevelConfig(GameMode gameMode) const;
  /// Falls back on the mode's first set, then on the first of all.
  const RoundMoneyConfigs& GetRoundMoneyConfigs(GameMode gameMode, int round) const;
  const MoneyColorConfig& GetMoneyColorConfig(ColorRankEnum rank) const;
  const MoneyConfig& GetMoneyConfig(int money) const;
  /// Null when no range holds the amount.
  const MoneyDropConfig* GetMoneyDropConfig(int money) const;

  /// The scale, 1 at most, at which a row of cases fits the screen with its paddings and gaps.
  float GetCaseSize() const;
  /// The same for a width that the cases have to themselves.
  float GetCaseSize(float availableWidth) const;

  const Sprite& BallSprite(bool green) const { return green ? greenBallSprite : redBallSprite; }
  Sprite RandomGirlSprite() const;

  // A pooled burst at a point of the world, for `duration` of unscaled time.
  void PlayTouchHitEffect(Vec2 position, float duration) const;
  void PlayGroundHitEffect(Vec2 position, float duration) const;

  // For an editor: an entry that has just been added starts as a copy of the one before it.
  void OnRoundMoneyConfigsArrayChanged();
  void SyncRoundMoneyConfigsArrayLengthSnapshot() { _lastRoundMoneyConfigsArrayLength = roundMoneyConfigs.size(); }
  void OnLevelConfigsArrayChanged();
  void SyncLevelConfigsArrayLengthSnapshot() { _lastLevelConfigsArrayLength = levelConfigs.size(); }

  /// Refuses an asset with which a game could not be played.
  void Fields(Archive& a);

 private:
  void IndexAndCheck(const Archive& a);

  std::map<int, MoneyConfig> moneyConfigDict;
  std::map<ColorRankEnum, MoneyColorConfig> moneyColorConfigDict;
  std::size_t _lastRoundMoneyConfigsArrayLength = 0;
  std::size_t _lastLevelConfigsArrayLength = 0;
};

}  // namespace Brevano
