/*
 * Turns the total of a drop into a new balance and moves the game on. The money popup opens first,
 * its continue callback settles the amount, and after the booking's wait the next phase begins, or
 * the round ends when the rules give no next phase. The real balance changes at once in `Settle`,
 * while the displayed one counts towards it, so code that runs in between must not take the
 * display for the truth.
 */
#include "game/rounds/dialogs/add_money_dialog.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/results/round_result.h"
#include "game/rounds/rules.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/data/tracking_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/money_text.h"
#include "tracking/offerwall/zivodu_redaz.h"

void GameManager::ShowMoneyOnRound() {
  OpenAfterSettings([this] {
    UIAdsManager::Ins()->ShowNativeAds(NATIVES::INGAME_SMALL_NATIVE_BOTTOM);
    pnlQuestionBG->SetActive(false);
    answerQuestion->SetActive(false);
    PlayBGMusic(GameDefine::BGMusicPhase::InGame);
    PlayOneShot("popupMoney");

    const bool isRight = IsGreenDrop();
    const Ref<AddMoneyDialog> dialog =
        AddMoneyDialog::Show(isRight ? totalMoneyInRound : -totalMoneyInRound,
                             RoundRules::HitsHighValue(listMoneyIndexInRound), currentMoneyInGame);
    // `isRight` is captured when the popup opens, so the settlement keeps the sign that the player
    // was shown.
    dialog->onContinue = {game, [this, isRight](int newTotal) { Settle(isRight, newTotal); }};
    return dialog;
  });
}

void GameManager::Settle(bool isRight, int newTotal) {
  const int before = currentMoneyInGame;
  // The popup hands back an amount without the sign of the drop: a red drop with 300 becomes a
  // change of -300.
  const int change = isRight ? newTotal : -newTotal;
  const RoundRules::Booking booking = RoundRules::Book(before, change);
  currentMoneyInGame = booking.total;

  // Shows what was really booked and not what was asked. If a change of -300 takes a balance of
  // 200 to 0, the receipt reads 200.
  ShowReceipt(isRight, std::abs(booking.total - before));
  if (booking.total > 0) PlayOneShot("countMoneyShort");
  // The target is the unlimited sum, so 200 with a change of -300 counts down to -100.
  // `ShowBalance` is given 0 for everything below zero.
  if (booking.countSeconds > 0) CountBalance(before, before + change, booking.countSeconds);
  maskQuestion->MoveTo(kMaskClosed, 1);

  // `phaseIdx` moves on with each settlement, which keeps the tracked names apart when a phase
  // comes again.
  TrackingData::Ins()->UserTrackingRound(Format("{0}_{1}", EnumName(currentPharse), phaseIdx++),
                                         static_cast<int>(Time::Now() - phaseTime), totalMoneyInRound < newTotal,
                                         isRight ? "TRUE" : "FALSE");
  After(booking.waitSeconds, [this] { BeginNextPhase(); });
}

void GameManager::ShowReceipt(bool isRight, int amount) {
  moneyReceiptSprite->sprite = isRight ? dropMoneyGreenMask : dropMoneyRedMask;
  moneyReceiptSprite->node->SetActive(true)
      .GetInChildren<Text>(Inactive::Include)
      ->SetText(MoneyText(amount, isRight ? "+$ " : "-$ "));
  Tween::Scale(moneyBalanceGroup->SetActive(true).SetScale(0.6f), 1, 0.25f).Ease(Ease::OutBack);
}

void GameManager::CountBalance(int from, int to, float seconds) {
  // Called repeatedly during the count, so `emptied` lets the sounds of an empty balance play once
  // only. The check of the real balance keeps a count that starts at 0 and climbs to 500 from
  // setting them off.
  const auto count = [this, emptied = false](int amount) mutable {
    ShowBalance(std::max(amount, 0));
    if (amount > 0 || currentMoneyInGame > 0 || std::exchange(emptied, true)) return;
    PlayOneOf("Zero_Balance_", 3);
    PlayOneOf("Audience_Disapointed_", 2);
  };
  CountTo(game, from, to, seconds, count);
}

void GameManager::ShowBalance(int amount) {
  moneyBalance->SetText(MoneyText(amount));
  txtTotal->SetText(MoneyText(amount, ""));
}

void GameManager::BeginNextPhase() {
  moneyBalanceGroup->SetActive(false);
  for (const Ref<Ball>& ball : saveBallDrop) ball->node->SetActive(false);
  ClearSlots();
  // Before the next step, which may ask for a slot of its own.
  UIAdsManager::Ins()->HideAllAds();

  // Has to come before the snapshot below, which passes the count to the rules.
  if (currentPharse == GamePhase::SECONDROUND_GREENDROP) countQuestion = 0;
  const RoundRules::Progress progress{.mode = currentMode,
                                      .questionsAsked = countQuestion,
                                      .freeHolesPicked = static_cast<int>(savedSelectHoleIndex.size()),
                                      .redBallsLeft = static_cast<int>(saveThirdHoleIndex.size()),
                                      .total = currentMoneyInGame,
                                      .deal = RoundRules::DealAmount(firstRoundMoney, countRightAns)};
  if (const auto next = RoundRules::PhaseAfter(currentPharse, progress)) return BeginRound(*next);
  EndRound(RoundRules::RoundOf(currentPharse));
}

void GameManager::EndRound(int round) {
  if (round == 1) {
    // `firstRoundMoney` is also read in later phases, as the basis of the deal amount.
    firstRoundMoney = round1WinMoney = currentMoneyInGame;
    return ShowRoundResult(round, 0, [this] { GoToRound(2); });
  }
  if (round == 2) {
    round2WinMoney = currentMoneyInGame;
    // Each result starts from what the round before ended with; round one starts from 0.
    return ShowRoundResult(round, round1WinMoney, [this] { GoToRound(3); });
  }

  CloseBoard();
  round3WinMoney = currentMoneyInGame;
  ShowRoundResult(round, round2WinMoney, [this] {
    Log::Info("---------End Game-----------");
    ShowWinDialog();
  });
  // Runs without waiting for the result's callback, so the game counts as finished even if the
  // player never continues.
  CountFinishedGame();
}

void GameManager::CountFinishedGame() {
  UserProperty::PlayCount.Add(1);
  pocket_offer::ZivoduRedaz::Ins()->SendTrackingLevel(std::to_string(UserProperty::PlayCount()));
}

void GameManager::ShowRoundResult(int round, int beginMoney, std::function<void()> next) {
  timeRound = static_cast<float>(Time::Now() - beginRoundTime);
  ShowImmersiveAds(answerImmersiveAds, false);
  roundResult->Show(round, TitleOf(round), roundRightAns, timeRound, beginMoney, currentMoneyInGame,
                    {game, std::move(next)});
}
