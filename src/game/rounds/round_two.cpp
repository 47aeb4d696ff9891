/*
 * Runs the free drop and the red drop of round two, and holds the set-up that round three shares.
 * In iq85 the player chooses the holes, and the red balls go down the saved ones; in the other
 * modes both drops use every hole. Each drop is prepared with the gate closed and ends by
 * releasing the balls.
 */
#include "game/rounds/colors.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/rules.h"
#include "game/shell/ads/ui_ads_manager.h"

Routine GameManager::SecondRound() {
  if (!isIngame) co_return;
  SetUpFreeDrop();
  countQuestion = kNoQuestions;
  const int balls = RoundRules::SecondRoundFreeBalls(currentMode);
  if (saveBallDrop.empty()) co_await AnnounceDrop(balls, /*isGreen=*/true);

  OpenGate(false);
  maskBG->MoveTo(kMaskOpen, 0.5f);
  OpenDecor();
  if (currentMode == Mode::iq85) {
    co_await OpenHoleDialog("Choose <color=green>2</color> slots to drop free ball.");
    currentPharse = GamePhase::SECONDROUND_CHOOSE_HOLE;
    co_await ChooseFreeHoles(balls, /*autoPlayWait=*/1);
  } else {
    PlayBGMusic(GameDefine::BGMusicPhase::InGame);
    DropBallAtEveryHole();
    co_await GameSeconds(1);
    currentPharse = GamePhase::SECONDROUND_GREENDROP;
  }
  LockLowCells(true);
  ReleaseBalls();
}

Routine GameManager::DebateSecondRound() {
  if (!isIngame) co_return;
  SetUpRedDrop();
  PlayOneShot("MC_Round2_Red_Drop");
  co_await AnnounceDrop(RoundRules::SecondRoundFreeBalls(currentMode), /*isGreen=*/false);

  ShowQuestionAds(false);
  OpenDecor();
  maskBG->MoveTo(kMaskOpen, 1);
  OpenGate(false);
  if (currentMode == Mode::iq85) {
    for (const int hole : savedSelectHoleIndex) DropRedBall(hole);
  } else {
    DropBallAtEveryHole();
  }
  co_await GameSeconds(1);
  currentPharse = GamePhase::SECONDROUND_REDDROP;
  co_await GameSeconds(1);
  ReleaseBalls();
}

void GameManager::SetUpFreeDrop() {
  ClearStage();
  ShowOutcome(true);
  // The number of steps comes from the phase, so the phase must already belong to the round being
  // set up.
  ResetSteps(RoundRules::QuestionsIn(RoundRules::RoundOf(currentPharse), currentMode));
  lastDropIndex = kNone;
}

void GameManager::SetUpRedDrop() {
  UIAdsManager::Ins()->HideAllAds();
  ClearStage();
  ShowOutcome(false);
  countQuestion = kNoQuestions;
  // The saved hole lists must survive this, unlike the picks, because the red drops read them
  // afterwards.
  pickedHole.clear();
}

void GameManager::DropRedBall(int hole) {
  Tween::Tint(pickingHole[hole], RoundColors::kRed, 0.5f);
  DropBallsAtHole(hole, 1);
}
