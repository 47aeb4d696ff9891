/*
 * Runs the last round: the free green balls, the deal and the red balls. `ThirdRound` and
 * `DebateThirdRound` each handle one ball per call, so they read their progress from the saved
 * balls and holes instead of looping. The deal comes before the red drop: taking it fixes the
 * total and opens the win dialog, while going on starts the red drop.
 */
#include "game/rounds/dialogs/win_dialog.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/rules.h"
#include "game/shell/money_text.h"

using RoundRules::kLastRoundFreeBalls;

Routine GameManager::ThirdRound() {
  if (!isIngame) co_return;
  SetUpFreeDrop();
  countQuestion = 0;
  OpenGate(false);
  // An empty list marks the first free ball, so the announcement is not repeated for the other
  // three.
  if (saveBallDrop.empty()) co_await AnnounceDrop(kLastRoundFreeBalls, /*isGreen=*/true);

  const auto number = saveBallDrop.size() + 1;
  Say(Format("Free <color=green>green ball</color> {} of {}.\nGo for the million!", number, kLastRoundFreeBalls));
  maskBG->MoveTo(kMaskOpen, 0.5f);
  OpenDecor();
  co_await OpenHoleDialog("Choose <color=green>1</color> slot to drop free ball.", Format("Round_3_green_{}", number));
  currentPharse = GamePhase::THIRDROUND_CHOOSE_HOLE;
  co_await ChooseFreeHoles(1, /*autoPlayWait=*/2);
  ReleaseBalls();
}

Routine GameManager::DebateThirdRound() {
  if (!isIngame) co_return;
  SetUpRedDrop();
  // One saved hole is used up per red ball: four left make this ball 1, and one left makes it ball
  // 4. The number has to be taken before the erase below.
  const auto number = kLastRoundFreeBalls + 1 - std::ssize(saveThirdHoleIndex);
  if (number == 1) {
    PlayBGMusic(GameDefine::BGMusicPhase::InGame);
    PlayOneShot("Round_3_reddrop");
  }
  OpenDecor();
  maskBG->Set(kMaskClosed);
  // The exchange reads the old flag and sets it in one step, so the call for the next red ball
  // skips the announcement.
  if (!std::exchange(ballRedDrop, true)) {
    co_await AnnounceDrop(kLastRoundFreeBalls, /*isGreen=*/false);
    ShowQuestionAds(false);
  }

  Say(Format("<color=red>Red ball</color> {} of {}.\nHold on to your money!", number, kLastRoundFreeBalls));
  OpenGate(false);
  PlayOneShot(Format("Round_3_red_{}", number));
  DropRedBall(saveThirdHoleIndex.front());
  saveThirdHoleIndex.erase(saveThirdHoleIndex.begin());
  co_await GameSeconds(2);
  LockHighCells(true);
  ReleaseBalls();
}

Routine GameManager::ThirdDeal() {
  constexpr float kPopSeconds = 0.5f;
  if (!isIngame) co_return;
  // The last question's plates and locks would show again behind the win dialog.
  ClearStage();
  questionImg->node->Parent()->SetActive(false);
  pnlQuestionBG->SetActive(true);
  maskQuestion->MoveTo(kMaskOpen, 1);
  co_await GameSeconds(1);

  dealGroup->SetActive(true);
  // `ChooseDeal` works the amount out again from the same two values, so neither may change while
  // the offer is open.
  dealMoney->SetText(MoneyText(RoundRules::DealAmount(firstRoundMoney, countRightAns)));
  dealNote->SetText(Format("Win it now, or play the red drop with your {}", MoneyText(currentMoneyInGame)));
  const std::array<Ref<Node>, 4> parts{dealMoney->node, buttonDeal, orText, buttonContinue};
  // All four shrink before the first one grows; otherwise the later parts would stand at full size
  // while waiting their turn.
  for (const Ref<Node>& part : parts) part->SetScale(0);
  for (const Ref<Node>& part : parts) {
    co_await Tween::Scale(part, 1, kPopSeconds).Ease(part == orText ? Ease::OutBack : Ease::OutBounce);
  }
  if (!isAutoPlay) co_return;
  co_await GameSeconds(2);
  ChooseDeal(Random::Range(1, 999) % 2 == 0 ? buttonDeal : buttonContinue);
}

void GameManager::ChooseDeal(Ref<Node> button) {
  // Only the first of two quick taps counts.
  if (!dealGroup->IsActiveSelf() || (button != buttonDeal && button != buttonContinue)) return;
  // Autoplay's choice also stops at the check above if a tap has closed the group during its wait.
  dealGroup->SetActive(false);
  if (button == buttonContinue) return BeginRound(GamePhase::THIRDROUND_REDDROP);

  CloseBoard();
  // The deal is what the game ends with, on the counter too.
  currentMoneyInGame = round3WinMoney = RoundRules::DealAmount(firstRoundMoney, countRightAns);
  ShowBalance(currentMoneyInGame);
  CountFinishedGame();
  ShowWinDialog();
}

void GameManager::CloseBoard() {
  pnlQuestionBG->SetActive(true);
  maskQuestion->MoveTo(kMaskOpen, 0.5f);
  HideOutcome();
  ResetHoles();
}

void GameManager::ShowWinDialog() {
  // The lambda captures only `this`, so the amounts are read when it runs; round three's must be
  // set before that.
  OpenAfterSettings([this] { return WinDialog::Show(round1WinMoney, round2WinMoney, round3WinMoney, round3WinMoney); });
}
