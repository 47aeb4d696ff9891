#pragma once

#include "boardmode/board/drop_board.h"
#include "boardmode/flow/case_popups.h"
#include "boardmode/flow/game_infos.h"
#include "boardmode/flow/money_display.h"
#include "boardmode/widgets/tutorial_hand.h"
#include "core/singleton.h"

namespace Brevano {

/// Runs a game of the board-and-case mode: walks the phases of its level, books the money and pays the wallet.
class GameController final : public kivra::SingletonMono<GameController> {
 public:
  Ref<Node> menuUI;
  Ref<Node> ingameUI;
  Ref<DropBoard> board;
  Ref<MoneyDisplay> moneyDisplay;
  Ref<BallCountIngame> ballCountIngame;
  Ref<AdditionalBallCountIngame> additionalBallCountIngame;
  Ref<TutorialHand> tutorialHand;
  Ref<Text> roundText;
  Ref<Node> nativeAds;
  Ref<Node> menuNativeAds;
  Ref<Node> settingButton;

  /// From a game's start to its END phase.
  bool IsIngame() const { return isIngame; }
  const GameInfo& CurrentGameInfo() const { return gameInfos.CurrentGameInfo(); }
  int TotalMoney() const { return gameInfos.TotalMoney(); }

  void ShowSettingPopup();

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  // The game: game_controller.cpp
  void StartGame(GameMode mode);
  void FitCameraToScreen();
  void ResetGame();
  void HideHolders();
  void ShowGameScreen(bool show);
  void BeginNextPhase();
  void BeginGamePhase(const GamePhaseConfig& phase);
  void BeginStartPhase();
  void BeginFirstValiPhase(const GamePhaseConfig& phase);
  void OnFirstChooseCaseDone(int count);
  void BeginChooseValiPhase(const GamePhaseConfig& phase);
  void OnChooseCaseDone(const CaseChoice& choice);
  void BeginEndPhase();
  void OnEndGameDone(int money, bool watchedAds);
  void OnBackToHome();
  void OnSettingHidden();
  /// Unscaled, and called off when the game ends.
  void After(float seconds, std::function<void()> call) { Tween::DelayedCall(game, seconds, std::move(call)); }

  // A drop and its offer: drop_phase.cpp
  void BeginDropBallPhase(bool additional);
  void OnBallAppear();
  void OnBallReached(Ball& ball, MoneyBoard& slot);
  void CompleteBallReachedMoneyCollectPhase();
  void OnAddMoneyDone(int accepted);
  void ContinueAfterDrop();

  Ref<GameConfigSO> gameConfigSO = GameConfigSO::Ins();
  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();

  /// Owns the timers and callbacks of the running game, so that none outlives it.
  Scope game;
  LevelConfig currentLevelConfig;
  /// Of the next phase to begin.
  int currentGamePhaseIndex = 0;
  int currentRound = 1;
  GameInfos gameInfos;
  /// The cases that stay for the next case board.
  CaseContents valis;
  BoosterFlags canUseBooster{};
  /// The balls of the present drop, and of the additional one that is to follow.
  ChosenLoads loads;

  bool isAdditionalDrop = false;
  /// From the beginning of a drop to its offer.
  bool isDropOpen = false;
  int ballReachedCount = 0;
  int totalBeforeDrop = 0;

  bool isIngame = false;
  /// The settings are open.
  bool isPaused = false;
  bool isScaledCamera = false;
  float cameraScale = 1;
};

}  // namespace Brevano
