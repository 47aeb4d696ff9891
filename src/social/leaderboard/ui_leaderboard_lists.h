#pragma once

#include <cstdint>
#include <string>

#include "engine/widgets/recycling_list.h"
#include "social/leaderboard/ui_leaderboard_record.h"

namespace kivra {

/// What the top and range lists share: rows in a recycling list, which loads the next page when its last row comes
/// into sight. The answer to a reload that a newer one has overtaken is dropped, and so is a page asked for before it.
class UIPagedLeaderboard : public Component {
 public:
  Ref<RecyclingList> list;
  std::string leaderboardId;
  /// A next page is on its way; no other is asked for meanwhile.
  bool loadingNewScores = false;

  Signal<> OnScoresPreLoad;
  Signal<> OnScoresLoaded;

  virtual Task<> ReloadScores() = 0;
  virtual Task<ScoreRows> LoadMoreScores() = 0;
  const ScoreRows& Scores() const { return data; }

  void OnEnable() override;
  void OnFirstFrame() override;

 protected:
  virtual bool HasAllRows() const = 0;
  virtual void OnRowFilled(const LeaderboardViewHolder& /*holder*/) {}
  /// Announces a reload and gives its number, which `IsLatest` tells apart from those of later ones.
  int BeginReload();
  bool IsLatest(int reload) const { return reload == reloads; }
  void ShowScores(ScoreRows rows);

  bool initialised = false;

 private:
  void UpdateViewsHolder(Node& row, int index);
  Task<> LoadNextPage();

  ScoreRows data;
  int reloads = 0;
};

/// The top rows of a leaderboard. It reloads when it starts, when it is shown again and when its period changes while
/// it is active.
class UITopLeaderboardOSA : public UIPagedLeaderboard {
 public:
  LeaderboardTimespan timeSpan = LeaderboardTimespan::Daily;
  LeaderboardTimeForm timeForm = LeaderboardTimeForm::Current;

  /// Each time a row view has been filled.
  Signal<const LeaderboardViewHolder&> OnViewUpdated;

  /// A failed load leaves the rows as they were.
  Task<> ReloadScores() override;
  Task<ScoreRows> LoadMoreScores() override;
  void SetTimeSpan(LeaderboardTimespan span);
  void SetTimeForm(LeaderboardTimeForm form);

 private:
  bool HasAllRows() const override;
  void OnRowFilled(const LeaderboardViewHolder& holder) override { OnViewUpdated.Raise(holder); }
};

/// The rows whose scores lie between two bounds, over all time, paged as the top list is. Bounds of 0 and 0 show
/// nothing.
class UIRangeLeaderboardOSA : public UIPagedLeaderboard {
 public:
  std::uint64_t minScore = 0;
  std::uint64_t maxScore = 0;

  Task<> ReloadScores() override;
  Task<ScoreRows> LoadMoreScores() override;
  void SetScoreRange(std::uint64_t min, std::uint64_t max, bool reloadIfPossible);

 private:
  bool HasAllRows() const override;
};

/// The few rows around the player's, reloaded each time it is shown.
class UICenterLeaderboard : public UIBaseListContainer<ScoreRef, UILeaderboardRecord> {
 public:
  std::string leaderboardId;
  LeaderboardTimespan timeSpan = LeaderboardTimespan::Daily;
  /// Set in the scene only.
  LeaderboardTimeForm timeForm = LeaderboardTimeForm::Current;
  int maxRow = 5;

  Signal<> OnScoresPreLoad;
  Signal<> OnScoresLoaded;

  Task<> Reload();
  void SetTimeSpan(LeaderboardTimespan span);

  void OnEnable() override;

 private:
  int reloads = 0;
};

/// The player's own row. It hides until the row is known, and stays hidden while the player has none on the board.
class UIMyLeaderboardRecord : public UILeaderboardRecord {
 public:
  std::string leaderboardId;
  LeaderboardTimespan timeSpan = LeaderboardTimespan::Daily;
  LeaderboardTimeForm timeForm = LeaderboardTimeForm::Current;

  void ReloadScore();
  void SetTimeSpan(LeaderboardTimespan span);
  void SetTimeForm(LeaderboardTimeForm form);

  void OnEnable() override;

 protected:
  virtual Task<> GetMyScore();
  virtual Task<> GetMyLastScore();

 private:
  Task<> Show(bool last);
  /// Shows or hides the row without the reload that showing it otherwise starts.
  void SetShown(bool shown);

  bool showingItself = false;
  int reloads = 0;
};

}  // namespace kivra
