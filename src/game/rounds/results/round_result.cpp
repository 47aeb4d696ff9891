/*
 * Shows the board at the end of a round, with the player's figures and the standings against the
 * opponents. Show fills the standings, sets each row to its earlier total and starts ShowAnim,
 * which rolls the badge aside, sends the rows to their new places and brings in the figures. The
 * tap prompt appears last, and only while it shows does OnFrame accept a tap. That tap hides the
 * board and runs the callback given to Show.
 */
#include "game/rounds/results/round_result.h"

#include "core/extensions/list_ext.h"
#include "engine/input/input.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/rules.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/ads/vip_ads.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/tracking_data.h"
#include "game/shell/game_event.h"
#include "game/shell/money_text.h"
#include "tracking/tracking_manager.h"

using kivra::tracking::TrackingEvent;
using kivra::tracking::TrackingManager;

namespace {

// The badge's scale as it arrives, and beside the title.
constexpr float kBadgeArriving = 1.5f;
constexpr float kBadgeParked = 0.2f;
constexpr float kFigureScale = 0.9f;

const char* BoardEventOf(int round) {
  if (round == 1) return "FIRSTROUND_RESULTBOARD";
  return round == 2 ? "SECONDROUND_RESULTBOARD" : "THIRDROUND_RESULTBOARD";
}

std::string PlayerName() {
  const std::string& name = PlayerSaveData::Ins()->userID;
  // A name with User anywhere in it, such as User12, is shown as You.
  return name.find("User") != name.npos ? "You" : name;
}

void Play(const std::string& sound) { GameManager::Ins()->PlayOneShot(sound); }

}  // namespace

void RoundResult::Show(int round, Sprite sprite, int correctAnswer, float time, int /*beginMoney*/, int winMoney,
                       Callback<> cb) {
  UIAdsManager::Ins()->HideAllAds();
  if (round == RoundRules::kLastRound && winMoney == 0) TrackingManager::SendEvent(TrackingEvent::Create("wipe_out"));
  this->cb = std::move(cb);
  textRound = BoardEventOf(round);
  shownAt = Time::Now();
  roundSprite->sprite = std::move(sprite);
  // Has to come before the ranking text below, which reads the standings filled here.
  InitProfiler(round, winMoney);

  const int questions = RoundRules::QuestionsIn(round, GameManager::Ins()->currentMode);
  // Drops the fraction: 75.9 becomes 75 and shows as 01:15.
  const int seconds = static_cast<int>(time);
  txtCorrectAnswer->SetText(Format("{0}/{1}", correctAnswer, questions));
  txtMoneyWin->SetText(MoneyText(winMoney));
  txtRanking->SetText(Format("# {0}", Standings::PlaceOf(standings.UserRank())));
  txtTime->SetText(Format("{0:02}:{1:02}", seconds / 60, seconds % 60));

  node->SetActive(true);
  ResetLayout();
  ShowAnim();
  VipAds::ShowUnlessVip(*roundResultImmersiveAds);
}

int RoundResult::GetWinMoney(int round) {
  return SimulateOpponent(round, GameManager::Ins()->currentMode, Luck::AtRandom());
}

void RoundResult::InitProfiler(int round, int userWinMoney) {
  standings.user = userWinMoney;
  // Each sum replaces the opponent's last one; nothing is added up here.
  for (int& money : standings.opponents) money = GetWinMoney(round);

  SeatPlayer(*mainProfile, PlayerSaveData::Ins()->randomAvatar, PlayerName());
  // Opponents are seated in round one only, so they keep their names and pictures in the later
  // rounds.
  if (round == 1) DrawOpponents();
  const auto prepare = [this](AvatarFun& row, int money) {
    // The rank is already the new one, while the money and the bar start from the row's last
    // total, so that Advance can count up from there.
    row.SetMoneyAndRank(standings.SharedRank(money), row.lastWinMoney);
    row.HideBar(standings.Share(row.lastWinMoney));
  };
  prepare(*mainProfile, standings.user);
  for (int i = 0; i < Standings::kOpponentCount; ++i) prepare(*profile[i], standings.opponents[i]);

  if (round >= 1 && round <= RoundRules::kLastRound)
    TrackingManager::SendEvent(TrackingEvent::Create(Format("complete_round_{0}", round)));
}

void RoundResult::DrawOpponents() {
  // Names are popped from this copy as they are given out, which leaves the shared list whole.
  // Avatars are drawn freely and may repeat.
  std::vector<std::string> names(GameDefine::randUserName.begin(), GameDefine::randUserName.end());
  for (const Ref<AvatarFun>& row : profile) {
    const int avatarIdx = Random::Range(0, static_cast<int>(avatar.size()));
    SeatPlayer(*row, avatarIdx, ListExt::PopRandom(names));
  }
}

void RoundResult::SeatPlayer(AvatarFun& row, int avatarIdx, std::string name) const {
  // Rank 0 only fills the gap until InitProfiler sets the real one. The index serves both the
  // picture and the colour, so both lists must reach that far; at() throws if one does not.
  row.Setup(avatar.at(avatarIdx), std::move(name), 0, row.lastWinMoney);
  row.moneyProgress->color = avatarColor.at(avatarIdx);
}

std::array<Ref<Node>, 4> RoundResult::FigureGroups() const {
  // ShowAnim brings the figures in by this order.
  return {txtCorrectAnswerGroup, txtMoneyWinGroup, txtRankingGroup, txtTimeGroup};
}

// Undoes what the last showing left in its final place, so it must run before ShowAnim.
void RoundResult::ResetLayout() {
  for (const Ref<Node>& group : FigureGroups()) group->SetActive(false);
  midLine->node->SetActive(false);
  roundResultTitle->SetActive(false);
  txtTapToContinue->node->SetActive(false);
  winnerFx->SetActive(false);
  topLine->color.a = 0;
  rankLine->SetPosition(rankLineOutPos->Position());
  circleRound->SetPosition({0, 0}).SetScale(kBadgeArriving).SetRotation(0);
}

Routine RoundResult::ShowAnim() {
  Play("pnlMove");
  Tween::Scale(circleRound, 1, 0.5f).Ease(Ease::OutBounce);
  co_await GameSeconds(0.5);
  Tween::LocalMove(circleRound, moveUpPos->Position(), 0.2f);
  Tween::Scale(circleRound, kBadgeParked, 0.2f);
  // A little longer than the move, so that the badge has arrived before it is sent on.
  co_await GameSeconds(0.25);

  Play("rolling");
  Tween::Fade(topLine, 1, 0.2f);
  midLine->node->SetActive(true);
  // The badge makes one full turn on its way while the ranking line slides in during the same
  // second. The title starts to fade in halfway through.
  Tween::LocalMove(circleRound, rotatePos->Position(), 1);
  Tween::Rotate(circleRound, -360, 1);
  Tween::LocalMove(rankLine, initPos, 1);
  UIAdsManager::Ins()->ShowNativeAds(NATIVES::ROUND_RESULT_SMALL_NATIVE);
  co_await GameSeconds(0.5);
  roundResultTitle->SetActive(true).alpha = 0;
  Tween::Fade(roundResultTitle, 1, 0.4f);
  co_await GameSeconds(0.5);

  DORankingAnim();
  co_await GameSeconds(0.25);
  for (const Ref<Node>& group : FigureGroups()) {
    Play("TinkSound");
    Tween::Scale(group->SetActive(true).SetScale(0), kFigureScale, 0.5f).Ease(Ease::OutBack);
    // The winner's effect comes with the ranking figure, and only for first place.
    if (group == txtRankingGroup) winnerFx->SetActive(Standings::PlaceOf(standings.UserRank()) == 1);
    co_await GameSeconds(0.5);
  }
  txtTapToContinue->node->SetActive(true);
}

void RoundResult::DORankingAnim() {
  const auto advance = [this](AvatarFun& row, int rank, int money) {
    // The rank also picks the row's place, so rankPos must hold one for each rank that comes up.
    row.Advance(rank, money, standings.Share(money), *rankPos[rank]);
  };
  advance(*mainProfile, standings.UserRank(), standings.user);
  for (int i = 0; i < Standings::kOpponentCount; ++i)
    advance(*profile[i], standings.OpponentRank(i), standings.opponents[i]);
}

// Asks about the whole hierarchy, so an inactive parent also means no, even if the prompt itself
// is still switched on.
bool RoundResult::IsWaitingForTap() const { return txtTapToContinue->node->IsActiveInHierarchy(); }

void RoundResult::OnFrame() {
  if (!IsWaitingForTap() || !Input::PointerWentDown() || GameManager::Ins()->settingShowing) return;
  TrackingData::Ins()->UserTrackingRound(textRound, static_cast<int>(Time::Now() - shownAt), false, "");
  Hide();
}

void RoundResult::Hide() {
  node->SetActive(false);
  // First, because the next step asks for a slot of its own.
  UIAdsManager::Ins()->HideAllAds();
  // The callback is taken out before it runs, so one that calls Show again can set its successor
  // without losing it.
  std::exchange(cb, nullptr)();
  GameEvent::onHideResult->Raise();
}
