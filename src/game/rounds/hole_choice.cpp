/*
 * Lets the player, or the demonstration, choose holes and turns each choice into a drop.
 * `AwaitHoles` sets how many picks are due, `PickHole` spends one and branches on the phase, and
 * `ChooseFreeHoles` waits until none is left before it closes the dialog. `holesToPick` and
 * `currentPharse` link them, so the count has to be set before a pick arrives.
 */
#include "game/rounds/game_manager.h"
#include "game/rounds/rules.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/data/user_property.h"

namespace {

constexpr float kHiddenBelow = 5 * RoundsStage::kPixelsPerUnit;
constexpr float kVipRise = 1.4f * RoundsStage::kPixelsPerUnit;
constexpr float kHintEvery = 5;

}  // namespace

// Finishes as soon as the slide has started; what belongs to the arrival, a second later, hangs on
// the tween's completion.
Routine GameManager::OpenHoleDialog(std::string guide, std::string soundOnArrival) {
  const bool vip = UserProperty::Vip() == 1;
  pnlChooseHoleDialog->Parent()->SetActive(true);
  pnlChooseHoleDialog->SetPosition(initChooseHolePnl - Vec2(0, kHiddenBelow)).SetScale({1, vip ? kVipPanelScale : 1});
  co_await EndOfFrame();

  txtChooseHoleGuide->SetText(guide);
  ShowImmersiveAds(answerImmersiveAds, false);
  Tween::LocalMoveY(pnlChooseHoleDialog, initChooseHolePnl.y + (vip ? kVipRise : 0), 1)
      .Ease(Ease::InOutFlash)
      .OnComplete(game, [this, soundOnArrival] {
        pnlChooseHole->SetActive(true).Parent()->SetActive(true);
        ShowImmersiveAds(pickHoleImmersiveAds, true);
        UIAdsManager::Ins()->ShowNativeAds(NATIVES::CHOOSE_HOLE_SMALL_NATIVE);
        if (!soundOnArrival.empty()) PlayOneShot(soundOnArrival);
      });
  PlayOneShot("PnlChooseBallDropAppear");
  dialogMusic = Tween::DelayedCall(game, 1.5f, [this] { PlayBGMusic(GameDefine::BGMusicPhase::InGame); });
}

void GameManager::CloseHoleDialog() {
  // A quick pick must not be overtaken by the dialog's arrival, nor its drop by the dialog's music.
  Tween::KillAll(pnlChooseHoleDialog, /*complete=*/true);
  dialogMusic.Kill(/*complete=*/true);
  // Must follow the kills: completing the slide runs its callback, which would show
  // `pnlChooseHole` again.
  pnlChooseHoleDialog->SetY(initChooseHolePnl.y - kHiddenBelow).Parent()->SetActive(false);
  pnlChooseHole->SetActive(false).Parent()->SetActive(false);
}

void GameManager::AwaitHoles(int count) {
  pickedHole.clear();
  holesToPick = count;
}

Routine GameManager::ChooseFreeHoles(int count, float autoPlayWait) {
  AwaitHoles(count);
  for (double since = Time::Now(); IsWaitingForHole();) {
    if (isAutoPlay && Time::Now() - since > autoPlayWait) {
      // `since` is not restarted here, so after the first wait the demonstration picks about every
      // 0.3 seconds.
      PickHole(Random::Range(0, kHoleCount));
      if (IsWaitingForHole()) co_await GameSeconds(0.3);
    } else if (Time::Now() - since > kHintEvery) {
      since = Time::Now();
      HintAtHoles();
    }
    co_await NextFrame();
  }
  handPick->node->SetActive(false);
  // As long as the tint that `PickHole` starts on the last hole.
  co_await GameSeconds(1);
  CloseHoleDialog();
  ShowQuestionAds(false);
}

void GameManager::HintAtHoles() {
  const Ref<Node> hand = handPick->node->SetActive(true);
  Tween::Sequence(game)
      .Append(Tween::Fade(handPick, 1, 0.3f))
      .Join(Tween::Scale(hand, 0.5f, 0.3f))
      .Append(Tween::Scale(hand, kHandScale, 0.1f))
      .Join(Tween::Fade(handPick, 0, 0.3f));
}

void GameManager::PickHole(int index) {
  // Lowered first, because `PickFreeHole` tells the last pick by a count of 0.
  --holesToPick;
  pickedHole.push_back(choosingHole[index]);
  Punch(MarkerOf(index).SetActive(true));
  const bool isFree =
      currentPharse == GamePhase::SECONDROUND_CHOOSE_HOLE || currentPharse == GamePhase::THIRDROUND_CHOOSE_HOLE;
  isFree ? PickFreeHole(index) : PickQuestionHole(index);
  Tween::Tint(pickingHole[index], DropColor(), 1);
}

void GameManager::PickFreeHole(int index) {
  savedSelectHoleIndex.push_back(index);
  DropBallsAtHole(index, 1);
  if (currentPharse == GamePhase::SECONDROUND_CHOOSE_HOLE) {
    // Moving on before the last pick would send the next one to `PickQuestionHole`. Round three
    // moves on below after a single pick.
    if (!IsWaitingForHole()) currentPharse = GamePhase::SECONDROUND_GREENDROP;
    return;
  }

  saveThirdHoleIndex.push_back(index);
  const Ref<Node> number = txtHoleIndex[index]->node;
  Tween::Sequence(number).Append(Tween::Scale(number, 2, 0.5f)).Append(Tween::Scale(number, 1, 0.5f));
  currentPharse = GamePhase::THIRDROUND_GREENDROP;
}

void GameManager::PickQuestionHole(int index) {
  // The bonus must be settled by now, as it helps to decide the number of balls.
  targetDropBall = RoundRules::BallsForQuestion(countQuestion, selectBonusBall);
  lastDropIndex = index;
  DropBallsAtHole(index, targetDropBall);
  if (currentPharse != GamePhase::THIRDROUND_QUESTION) return;
  // Leaves one element, the latest hole, whatever was saved before.
  savedSelectHoleIndex = {index};
  Punch(choosingHole[index]);
}
