/*
 * Loads scores into the leaderboard views and keeps late answers out of them. Every reload takes
 * the next number from its view's `reloads` counter before it waits, and shows its answer only if
 * that number is still the newest. The paged lists keep their rows in `data`, from which the
 * recycling list's fill handler draws, and filling the last row asks for the next page. The
 * player's own row also switches its node on and off, guarded against reloading itself.
 */
#include "social/leaderboard/ui_leaderboard_lists.h"

namespace kivra {
namespace {

int CountOf(const ScoreRows& rows) { return static_cast<int>(rows.size()); }

bool IsLast(LeaderboardTimeForm form) { return form == LeaderboardTimeForm::Last; }

}  // namespace

// Both paged lists

void UIPagedLeaderboard::OnEnable() {
  // False on the first activation: the first load belongs to `OnFirstFrame`, which connects the
  // fill handler before it.
  if (initialised) ReloadScores();
}

void UIPagedLeaderboard::OnFirstFrame() {
  initialised = true;
  list->onFill.Connect(this, [this](Node& row, int index) { UpdateViewsHolder(row, index); });
  ReloadScores();
}

int UIPagedLeaderboard::BeginReload() {
  OnScoresPreLoad.Raise();
  return ++reloads;
}

// `data` is replaced before the list is reset, because filling a row reads from it.
void UIPagedLeaderboard::ShowScores(ScoreRows rows) {
  data = std::move(rows);
  list->Reset(CountOf(data));
}

void UIPagedLeaderboard::UpdateViewsHolder(Node& row, int index) {
  if (index >= CountOf(data)) return;
  const LeaderboardViewHolder holder(row, index);
  holder.SetData(data[index]);
  OnRowFilled(holder);
  // With 20 rows, filling index 19 asks for more, unless the board is complete or a page is
  // already on its way.
  if (index == CountOf(data) - 1 && !HasAllRows() && !loadingNewScores) LoadNextPage();
}

Task<> UIPagedLeaderboard::LoadNextPage() {
  loadingNewScores = true;
  const int reload = reloads;
  const ScoreRows page = co_await LoadMoreScores();
  // Cleared before the checks below, so that a dropped or empty page does not block later ones.
  loadingNewScores = false;
  if (reload != reloads || page.empty()) co_return;
  // The rows go in before `Append`, so that the fill handler finds them.
  data.insert(data.end(), page.begin(), page.end());
  list->Append(CountOf(page));
}

// The top list

Task<> UITopLeaderboardOSA::ReloadScores() {
  const int reload = BeginReload();
  std::optional<ScoreRows> rows = co_await (IsLast(timeForm) ? Leaderboard::LoadLastTopScores(leaderboardId, timeSpan)
                                                             : Leaderboard::LoadTopScores(leaderboardId, timeSpan));
  // A newer reload, perhaps of another period, has the say.
  if (!IsLatest(reload)) co_return;
  if (rows) ShowScores(std::move(*rows));
  // Raised after a failed load too, but not by an overtaken one.
  OnScoresLoaded.Raise();
}

Task<ScoreRows> UITopLeaderboardOSA::LoadMoreScores() {
  return IsLast(timeForm) ? Leaderboard::LoadMoreLastScores(leaderboardId, timeSpan)
                          : Leaderboard::LoadMoreScores(leaderboardId, timeSpan);
}

bool UITopLeaderboardOSA::HasAllRows() const { return Leaderboard::HasAllScores(leaderboardId, timeSpan, timeForm); }

// While hidden, the list only notes the period; `OnEnable` loads it when the list is shown again.
void UITopLeaderboardOSA::SetTimeSpan(LeaderboardTimespan span) {
  timeSpan = span;
  if (node->IsActiveInHierarchy()) ReloadScores();
}

void UITopLeaderboardOSA::SetTimeForm(LeaderboardTimeForm form) {
  timeForm = form;
  if (node->IsActiveInHierarchy()) ReloadScores();
}

// The range list

Task<> UIRangeLeaderboardOSA::ReloadScores() {
  // Leaves before `BeginReload`, so neither signal is raised.
  if (minScore == 0 && maxScore == 0) co_return;
  const int reload = BeginReload();
  ScoreRows rows = co_await Leaderboard::LoadScoresByRange(leaderboardId, minScore, maxScore);
  if (!IsLatest(reload)) co_return;
  ShowScores(std::move(rows));
  OnScoresLoaded.Raise();
}

Task<ScoreRows> UIRangeLeaderboardOSA::LoadMoreScores() {
  return Leaderboard::LoadMoreScoresByRange(leaderboardId, minScore, maxScore);
}

bool UIRangeLeaderboardOSA::HasAllRows() const {
  return Leaderboard::HasAllScoresByRange(leaderboardId, minScore, maxScore);
}

// Stores both bounds before the single reload. Before the first frame they are only stored, and
// `OnFirstFrame` loads them.
void UIRangeLeaderboardOSA::SetScoreRange(std::uint64_t min, std::uint64_t max, bool reloadIfPossible) {
  minScore = min;
  maxScore = max;
  if (reloadIfPossible && initialised) ReloadScores();
}

// The rows near the player

void UICenterLeaderboard::OnEnable() { Reload(); }

Task<> UICenterLeaderboard::Reload() {
  const int reload = ++reloads;
  OnScoresPreLoad.Raise();
  ScoreRows rows = co_await (IsLast(timeForm) ? Leaderboard::LoadLastCenterScores(leaderboardId, timeSpan, maxRow)
                                              : Leaderboard::LoadCenterScores(leaderboardId, timeSpan, maxRow));
  if (reload != reloads) co_return;
  // Comes before the new rows are bound, unlike in the paged lists, so a listener still finds the
  // old ones in place.
  OnScoresLoaded.Raise();
  SetList(BoundList<ScoreRef>(std::move(rows)));
}

void UICenterLeaderboard::SetTimeSpan(LeaderboardTimespan span) {
  timeSpan = span;
  if (node->IsActiveInHierarchy()) Reload();
}

// The player's row

void UIMyLeaderboardRecord::OnEnable() {
  if (!showingItself) ReloadScore();
}

void UIMyLeaderboardRecord::ReloadScore() {
  if (IsLast(timeForm)) {
    GetMyLastScore();
  } else {
    GetMyScore();
  }
}

// Reloads even while inactive: the row hides itself when the player has no score, and the new
// period may have one.
void UIMyLeaderboardRecord::SetTimeSpan(LeaderboardTimespan span) {
  timeSpan = span;
  ReloadScore();
}

void UIMyLeaderboardRecord::SetTimeForm(LeaderboardTimeForm form) {
  timeForm = form;
  ReloadScore();
}

Task<> UIMyLeaderboardRecord::GetMyScore() { return Show(false); }
Task<> UIMyLeaderboardRecord::GetMyLastScore() { return Show(true); }

Task<> UIMyLeaderboardRecord::Show(bool last) {
  const int reload = ++reloads;
  // Shows or hides the row at once by what is already known; the loaded answer then decides.
  SetShown(last ? Leaderboard::HaveMyLastScore(leaderboardId, timeSpan)
                : Leaderboard::HaveMyScore(leaderboardId, timeSpan));
  const ScoreRef row = co_await (last ? Leaderboard::LoadMyLastScore(leaderboardId, timeSpan)
                                      : Leaderboard::LoadMyScore(leaderboardId, timeSpan));
  if (reload != reloads) co_return;
  SetShown(row != nullptr);
  if (row) SetData(row);
}

void UIMyLeaderboardRecord::SetShown(bool shown) {
  // Activating the node runs `OnEnable`, which would start another reload without this flag.
  showingItself = true;
  node->SetActive(shown);
  showingItself = false;
}

}  // namespace kivra
