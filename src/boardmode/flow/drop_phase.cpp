/*
 * Runs a drop from the loaded holder to the money that it wins or loses. BeginDropBallPhase loads
 * the board, OnBallAppear lets play begin, and OnBallReached books each landing until the last one
 * leads to the offer popup. OnAddMoneyDone settles the accepted amount, and ContinueAfterDrop
 * starts the additional drop or the next phase. Green balls win money and red ones lose it.
 */
#include "boardmode/flow/game_controller.h"
#include "boardmode/popups/add_money_popup.h"
#include "boardmode/sound/sound_manager.h"
#include "boardmode/widgets/tutorial_tooltip.h"
#include "game/shell/ads/vip_ads.h"
#include "game/shell/data/tracking_data.h"

namespace Brevano {
namespace {

constexpr float kHintDelay = 0.5f;
/// From the last landing to the offer, and from the offer's result to what follows.
constexpr float kBreathSeconds = 1;
constexpr float kLabelFlightSeconds = 0.1f;
constexpr float kLabelCountSeconds = 0.5f;

std::string RoundCaption(int round, int roundCount) {
  return round == 0 ? "OPENING DROP" : Format("ROUND {} OF {}", round, roundCount);
}

}  // namespace

void GameController::BeginDropBallPhase(bool additional) {
  if (additional) {
    // Also resets the additional load to 0 balls, so that ContinueAfterDrop does not start a third
    // drop.
    loads = {.main = loads.additional};
  } else {
    // Set up for the main drop only; the additional one plays on the same slots.
    board->SetUpMoneyBoards(gameConfigSO->GetRoundMoneyConfigs(currentLevelConfig.gameMode, currentRound));
  }
  isAdditionalDrop = additional;
  isDropOpen = true;
  ballReachedCount = 0;
  // Taken before any ball is booked, because the offer and the depth of a loss are measured
  // against it.
  totalBeforeDrop = TotalMoney();
  // Holds the board still until OnBallAppear.
  gameInfos.SetPaused(true);

  BallCountIngame& holder = additional ? *additionalBallCountIngame : *ballCountIngame;
  board->Load(holder, loads.main,
              additional ? gameEventSO->OnAdditionalBallCountChanged : gameEventSO->OnBallCountChanged);
  holder.DoShow(true);
  holder.AppearBall(board->dropBallParent->WorldPosition());
  moneyDisplay->BeginDrop();
  roundText->SetText(RoundCaption(gameInfos.GetCurrentRound(), currentLevelConfig.RoundCount()));

  SoundManager::Ins()->PlayBGMusicIngame();
  PlaySfx(loads.main.isGreen ? "Round_3_green_1" : "Round2_RedDrop");
  VipAds::ShowUnlessVip(*nativeAds);
  settingButton->SetActive(true);
}

void GameController::OnBallAppear() {
  board->MoveDropBall();
  gameInfos.SetPaused(false);
  After(kHintDelay, [this] {
    // The hint is only for a player who has not dropped a ball by now.
    if (board->BallCount() > 0) return;
    UITutorialTooltip::Ins()->ShowTooltip("TAP ON SCREEN TO BREVANO", {.spawnPosition = Vec2(0), .showInstant = true});
  });
}

void GameController::OnBallReached(Ball& ball, MoneyBoard& slot) {
  const bool isGreen = loads.main.isGreen;
  gameInfos.BookBall(isGreen ? slot.Money() : -slot.Money(), slot.IsHighMoney());
  if (isGreen) moneyDisplay->PlayBallReachedMoneyCollectEffect(ball, slot.Money(), slot);
  // Testing for equality starts the delay once, at the last ball: the seventh of 7.
  if (++ballReachedCount == loads.main.count) After(kBreathSeconds, [this] { CompleteBallReachedMoneyCollectPhase(); });
}

void GameController::CompleteBallReachedMoneyCollectPhase() {
  // Both the delay after the last ball and the closing of the settings lead here. A delay that
  // ends while the settings are open does nothing, and OnSettingHidden tries again. If that call
  // comes first, the cleared isDropOpen stops the later one.
  if (!isDropOpen || isPaused || ballReachedCount < loads.main.count) return;
  isDropOpen = false;

  nativeAds->SetActive(false);
  settingButton->SetActive(false);
  SoundManager::Ins()->StopBGMusicIngame();
  SoundManager::Ins()->PlayBGMusicHome();
  PlaySfx("RoundTranstion");
  if (loads.main.isGreen) moneyDisplay->FinishDrop(TotalMoney());

  const GameInfo& info = CurrentGameInfo();
  AddMoneyPopup::Show(info.PhaseMoney(loads.main.isGreen), info.HasHighMoney(), totalBeforeDrop)
      ->onContinue.Connect(game, [this](int accepted) { OnAddMoneyDone(accepted); });
}

void GameController::OnAddMoneyDone(int accepted) {
  VipAds::ShowUnlessVip(*nativeAds);

  const bool isGreen = loads.main.isGreen;
  const int signedMoney = isGreen ? accepted : -accepted;
  // What the popup showed before any offer: a loss only as deep as the total was.
  const int shown = OfferOn(totalBeforeDrop, CurrentGameInfo().PhaseMoney(isGreen), false).amount;
  // Positive when the offer helped. A gain of 100 doubled to 200 gives 200 - 100 = 100; a loss of
  // 60 halved to 30 gives -30 + 60 = 30. Without an offer it is 0.
  const int change = signedMoney - (isGreen ? shown : -shown);
  // The additional drop of round 2 is tracked as "2.5".
  const std::string round = Format("{}{}", gameInfos.GetCurrentRound(), isAdditionalDrop ? ".5" : "");
  if (change != 0) {
    gameInfos.BookOffer(totalBeforeDrop, signedMoney);
    TrackingData::Ins()->UserTrackingTorvaneWatchAds(round, isGreen);
  }
  TrackingData::Ins()->UserTrackingTorvaneDropBall(round, board->BallCount(), signedMoney, change != 0);

  // The counter already holds what the green balls won. What red ones lose reaches it only now.
  if (isGreen && change == 0) return ContinueAfterDrop();
  MoneyDisplay::PlayCountSound(signedMoney);
  // For green only the extra is shown, since the gain itself was counted as the balls landed; for
  // red it is the whole loss.
  moneyDisplay->ShowMoneyTooltip(isGreen ? change : signedMoney, kLabelFlightSeconds, kLabelCountSeconds);
  // The counter starts once the label has flown to it, and the game goes on when the count is
  // done.
  After(kLabelFlightSeconds,
        [this] { moneyDisplay->CountTotalTo(TotalMoney(), {game, [this] { ContinueAfterDrop(); }}); });
}

void GameController::ContinueAfterDrop() {
  // With 7 green and 3 red balls, the first call starts the red drop and the second one the next
  // phase.
  After(kBreathSeconds, [this] { loads.additional.count > 0 ? BeginDropBallPhase(true) : BeginNextPhase(); });
}

}  // namespace Brevano
