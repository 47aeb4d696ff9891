/*
 * Animates the player's rise from an earlier rank to the present one, with a floating row moving
 * over a recycled list. Enabling the list raises `OnReady`, which starts `Run`; that loads the
 * ranks and the rows between them and works out a `Climb`. `Animate` then picks `ShortClimb` when
 * the starting place fits in the view and `LongClimb`, which scrolls, when it does not. The climb
 * starts at once or, under `manualPlay`, waits in `RankUpAnimationCallback` for
 * `PlayRankUpAnimation`. A smaller rank number is the better one throughout.
 */
#include "social/leaderboard/rank_up_anim_controller.h"

#include <algorithm>
#include <cmath>

namespace kivra {
namespace {

int CountOf(const ScoreRows& rows) { return static_cast<int>(rows.size()); }

// Gives the first match, or -1 for none. Rows are dereferenced unchecked, so the list must hold no
// null.
int IndexOfRank(const ScoreRows& rows, int rank) {
  const auto found = std::ranges::find_if(rows, [rank](const ScoreRef& row) { return row->Rank() == rank; });
  return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

void Play(const Ref<SoundyPlayer>& sound) {
  if (sound) sound->Play();
}

void Play(const Ref<ParticleEmitter>& effect) {
  if (effect) effect->Play();
}

}  // namespace

// The list

void UILeaderboardRankUpOSA::OnEnable() {
  // Before `OnFirstFrame` has connected the fill handler the signal is held back, and
  // `OnFirstFrame` raises it itself. Later enables raise it here, which starts a new run.
  if (initialised) OnReady.Raise();
}

void UILeaderboardRankUpOSA::OnFirstFrame() {
  initialised = true;
  list->onFill.Connect(this, [this](Node& row, int index) { UpdateViewsHolder(row, index); });
  OnReady.Raise();
}

void UILeaderboardRankUpOSA::SetScores(ScoreRows rows, int maxCount) {
  // The new rows must be in place before the reset, so that a fill it causes does not read the old
  // ones.
  scores = std::move(rows);
  list->Reset(maxCount);
}

void UILeaderboardRankUpOSA::UpdateViewsHolder(Node& row, int index) const {
  const LeaderboardViewHolder holder(row, index);
  // An index of -1 hides nothing. A hidden slot is drawn empty because the floating row stands in
  // for it.
  if ((HideIndex1 != -1 && index == HideIndex1) || (HideIndex2 != -1 && index == HideIndex2)) {
    holder.SetEmpty();
  } else if (index < CountOf(scores)) {
    holder.SetData(scores[index]);
  }
}

// The controller

void RankUpAnimController::OnCreate() { rankUpOSA->node->SetActive(false); }

void RankUpAnimController::OnEnable() {
  // Undoes what an earlier climb left behind: `ShortClimb` turns scrolling off, and both climbs
  // move the floating row. `LongClimb` relies on the zero position as its starting point.
  rankUpOSA->list->scrollEnabled = true;
  myScore->node->SetActive(false);
  myScore->node->SetPosition({0, 0});
}

void RankUpAnimController::OnFirstFrame() {
  rankUpOSA->list->dragEnabled = false;
  // Connected before the list is activated, since activation leads to the signal that starts
  // `Run`.
  rankUpOSA->OnReady.Connect(this, [this] { Run(); });
  rankUpOSA->node->SetActive(true);
}

void RankUpAnimController::PlayRankUpAnimation() {
  if (!manualPlay || !RankUpAnimationCallback) return;
  // The callback is emptied before it is called, so a second press cannot start the same climb
  // again.
  std::exchange(RankUpAnimationCallback, nullptr)();
}

void RankUpAnimController::NotifyOnStart() {
  Play(startSfx);
  OnStart.Raise();
}

void RankUpAnimController::NotifyOnRankStep() {
  Play(rankStepSfx);
  OnRankStep.Raise();
}

void RankUpAnimController::NotifyOnEnded() {
  Play(endSfx);
  OnEnded.Raise();
}

void RankUpAnimController::NotifyOnScaleIn() { Play(scaleInVfx); }
void RankUpAnimController::NotifyOnScaleOut() { Play(scaleOutVfx); }

void RankUpAnimController::EndScroll() {
  Play(scrollEndSfx);
  myScoreAnimation->Restart(animationEndKey);
}

// Listeners get `OnReadyDone` here too; `HaveRankUp`, still false, tells them that nothing will
// play.
void RankUpAnimController::EndWithoutClimb() {
  node->SetActive(false);
  OnReadyDone.Raise();
}

Task<> RankUpAnimController::Run() {
  // Clearing these first keeps a manual start during the loading from playing the previous climb.
  HaveRankUp = false;
  RankUpAnimationCallback = nullptr;
  rankUpOSA->SetScores({}, 0);

  int lastRank = Leaderboard::GetLastRank(leaderboardId, timeSpan);
  if (lastRank == -1) {
    // Never ranked before: the climb starts below the last row.
    const std::shared_ptr<LeaderboardData> top = co_await Leaderboard::GetLeaderboardAsync(leaderboardId, timeSpan);
    if (!top->Exist()) co_return EndWithoutClimb();
    lastRank = top->MaxRange();
  }
  MyScoreData = co_await Leaderboard::LoadMyScore(leaderboardId, timeSpan);
  if (testModeEnabled && MyScoreData) {
    MyScoreData->UpdateRank(fakeRank);
    // The offset has to be positive in test mode, or the check below ends the run.
    lastRank = fakeRank + offset;
  }
  // An unchanged or worse rank has no climb: 5 after 9 goes on, 5 after 5 stops.
  if (!MyScoreData || MyScoreData->Rank() >= lastRank) co_return EndWithoutClimb();

  Climb climb;
  climb.rank = MyScoreData->Rank();
  if (enableLog) Log::Info("MyScoreData.Rank: {0} - lastRank: {1}", climb.rank, lastRank);
  // Indexes count from 0 and ranks from 1. For rank 5, last rank 9 and `padTop` 2 the window
  // starts at index 3, which is rank 4, and asks for 9 + 2 - 5 = 6 rows, up to rank 9.
  // `std::clamp` needs `minFakeRow` to be no greater than `kMaxScores`.
  const int fromIndex = std::max(climb.rank - padTop, 0);
  const int count = std::clamp(lastRank + padTop - climb.rank, minFakeRow, kMaxScores);
  climb.scores = co_await Leaderboard::LoadScores(leaderboardId, timeSpan, fromIndex, count);
  if (climb.scores.empty()) co_return EndWithoutClimb();

  const int rows = CountOf(climb.scores);
  // The start is derived from the rows received, not from the stored rank, so it lies inside the
  // window even when the count was clamped. Six rows give 6 - 2 = 4 and a start at rank 9; 100
  // rows for rank 5 give a start at 103, however far back the player was.
  climb.diff = rows - padTop;
  climb.lastRank = climb.rank + climb.diff;
  if (enableLog) Log::Info("diff: {0} - lastRank: {1}", climb.diff, climb.lastRank);

  RecyclingList& list = *rankUpOSA->list;
  climb.rowSize = list.rowSize;
  climb.contentSpace = list.spacing;
  Node& viewport = *list.node;
  // The last row needs no gap after it, so one spacing comes off: five rows at a pitch of 110 with
  // a spacing of 10 make 540.
  viewport.SetSize({viewport.Size().x, climb.Pitch() * std::min(rows, maxVisibleRow) - climb.contentSpace});

  // A copy, so that counting the shown rank down leaves `MyScoreData` at the real one.
  _myScoreData = std::make_shared<LeaderboardScore>(*MyScoreData);
  _myScoreData->UpdateRank(climb.lastRank);
  myScore->SetData(_myScoreData);

  climb.myScoreIndex = IndexOfRank(climb.scores, climb.rank);
  climb.myLastScoreIndex = IndexOfRank(climb.scores, climb.lastRank);
  // Blanks the starting place, where the floating row is first seen.
  rankUpOSA->HideIndex2 = climb.myLastScoreIndex != -1 ? climb.myLastScoreIndex : rows - 1;
  if (enableLog) Log::Info("myScoreIndex: {0} - myLastScoreIndex: {1}", climb.myScoreIndex, climb.myLastScoreIndex);

  // A window too short to hold both places, as on a board of two, has no rows to move.
  if (climb.myScoreIndex == -1 || climb.myLastScoreIndex == -1) co_return EndWithoutClimb();
  // Set before the signal, so listeners can already read it.
  HaveRankUp = true;
  OnReadyDone.Raise();

  // The climb is captured by value because the callback may run long after this coroutine has
  // ended.
  RankUpAnimationCallback = [this, climb] { Animate(climb); };
  if (!manualPlay) std::exchange(RankUpAnimationCallback, nullptr)();
}

void RankUpAnimController::Animate(Climb climb) {
  myScore->node->SetActive(true).SetAsLastSibling();
  // Index 6 still fits in a view of seven rows; index 7 needs the scrolling climb.
  if (climb.myLastScoreIndex < maxVisibleRow) {
    ShortClimb(std::move(climb));
  } else {
    LongClimb(std::move(climb));
  }
}

void RankUpAnimController::ShowMyRank(int rank) {
  // `LongClimb` compares against this stored rank to notice the next step, so record and view must
  // change together.
  _myScoreData->UpdateRank(rank);
  myScore->SetData(_myScoreData);
}

void RankUpAnimController::ShortClimb(Climb climb) {
  ScoreRows& scores = climb.scores;
  // Puts the list back to how it stood before the climb. With ranks 4 to 9, the player at index 1
  // and the start at index 5, the others close up and the player goes last; the loop then gives
  // the four passed rows ranks 5 to 8. Erasing first is what makes the insert index right.
  scores.erase(scores.begin() + climb.myScoreIndex);
  scores.insert(scores.begin() + climb.myLastScoreIndex, _myScoreData);
  // The rows the player passes show the ranks they had until then.
  for (int i = climb.myScoreIndex; i < climb.myLastScoreIndex; ++i) {
    scores[i]->UpdateRank(climb.rank + (i - climb.myScoreIndex));
  }

  RecyclingList& list = *rankUpOSA->list;
  // The player's row is no longer at the target, so nothing is hidden there; a value from an
  // earlier long climb must not remain.
  rankUpOSA->HideIndex1 = -1;
  list.scrollEnabled = false;
  const int count = CountOf(scores);
  rankUpOSA->SetScores(scores, count);
  list.JumpTo(climb.myLastScoreIndex, {0, 0});

  const int visible = std::min(static_cast<int>(list.VisibleRows().size()), count);
  const float pitch = climb.Pitch();
  // Height is counted up from the last visible row. With six rows visible, index 5 sits at 0 and
  // index 1 at four pitches.
  myScore->node->SetY(pitch * static_cast<float>(visible - 1 - climb.myLastScoreIndex));

  Tween::DelayedCall(this, startDelay, [this, climb, visible, pitch] {
    RecyclingList& rows = *rankUpOSA->list;
    for (const RecyclingList::Row& row : rows.VisibleRows()) {
      // Only the passed rows, indexes 1 to 4 in the example, move down by one place, which opens
      // the player's slot.
      if (row.index < climb.myScoreIndex || row.index >= climb.myLastScoreIndex || !row.node) continue;
      Tween::LocalMoveY(row.node, row.node->Position().y - pitch, moveDuration);
      const ScoreRef passed = rankUpOSA->scores[row.index];
      Tween::DelayedCall(this, moveDuration / 2, [row, passed] {
        // The new rank goes on a copy, so the record in the list keeps its value. The node is
        // checked again because it may be gone by the time the delay ends.
        const auto moved = std::make_shared<LeaderboardScore>(*passed);
        moved->UpdateRank(passed->Rank() + 1);
        if (row.node) LeaderboardViewHolder(*row.node, row.index).SetData(moved);
      });
    }
    Tween::LocalMoveY(myScore->node, pitch * static_cast<float>(visible - 1 - climb.myScoreIndex), moveDuration);
    myScoreAnimation->Restart(animationStartKey);
    // The rank changes once, halfway through the move and together with those of the passed rows,
    // however many places are gained.
    Tween::DelayedCall(this, moveDuration / 2, [this, climb] {
      NotifyOnRankStep();
      ShowMyRank(climb.rank);
    });
    Tween::DelayedCall(this, moveDuration, [this] { myScoreAnimation->Restart(animationEndKey); });
  });
}

void RankUpAnimController::LongClimb(Climb climb) {
  RecyclingList& list = *rankUpOSA->list;
  // The rows keep their real order here, so the target slot must be blank for the floating row to
  // land on; `HideIndex2` still blanks the start.
  rankUpOSA->HideIndex1 = climb.myScoreIndex;
  list.scrollEnabled = true;
  const int count = CountOf(climb.scores);
  rankUpOSA->SetScores(climb.scores, count);
  list.JumpTo(climb.myLastScoreIndex, {1, 1});

  Tween::DelayedCall(this, startDelay, [this, climb] {
    NotifyOnStart();
    scrollEnded = false;
    rankUpOSA->list->ScrollTo(0, scrollDuration, {0.5f, 0.5f},
                              {this, [this, climb](float t) {
                                 // Once the end has been handled, further ticks are ignored, so
                                 // `EndScroll` runs once per climb.
                                 if (scrollEnded) return;
                                 // Halves go to the even rank.
                                 const int shown = climb.rank + static_cast<int>(std::nearbyint((1 - t) * climb.diff));
                                 // Ticks that round to the same rank stay silent, and a tick that
                                 // skips several ranks counts as one step.
                                 if (shown != _myScoreData->Rank()) {
                                   NotifyOnRankStep();
                                   ShowMyRank(shown);
                                 }
                                 if (t >= 1) {
                                   scrollEnded = true;
                                   EndScroll();
                                 }
                               }});
    // When the list has reached the top, index 1 in a view of seven lies five pitches above the
    // last visible row. This move has its own duration, apart from that of the scroll.
    Tween::LocalMoveY(myScore->node, climb.Pitch() * static_cast<float>(maxVisibleRow - 1 - climb.myScoreIndex),
                      moveDuration);
    myScoreAnimation->Restart(animationStartKey);
  });
}

}  // namespace kivra
