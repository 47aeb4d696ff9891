#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "playerdata/rest/rest_api.h"
#include "social/leaderboard/leaderboard_rest_api.h"

namespace kivra {

/// One cached list.
class LeaderboardData {
 public:
  /// The player's rank at the last centre load that found them. It outlives a drop of the list.
  int lastRank = 0;
  /// A first-page load is in flight.
  bool requesting = false;
  /// Null until loaded, after a failed load and once dropped.
  std::shared_ptr<LeaderboardDataInternal> data;
  ScorePageToken prevPageToken;
  ScorePageToken nextPageToken;

  bool Exist() const { return data != nullptr; }
  // Only while `Exist()`.
  const ScoreRows& Scores() const { return data->scores; }
  const ScoreRef& PlayerScore() const { return data->playerScore; }
  int MaxRange() const { return data->maxRange; }

 private:
  friend class Leaderboard;
  /// Ends when the load in flight has.
  TaskSource<> loaded;
};

/// The leaderboards as the screens see them. Every loaded list stays in memory, so that screens page, reopen and switch
/// periods without asking again, and loads of one list that overlap cost one request. The lists that first pages give
/// are copies of the cached lists, which later pages extend; their rows are shared with the cache.
///
/// Nothing here fails: a failed load gives nothing or an empty list, and the next call asks again.
class Leaderboard {
 public:
  using Ids = std::vector<std::string>;
  using LeaderboardMap = std::map<std::string, std::shared_ptr<LeaderboardData>>;

  /// The page of top and by-range lists.
  static constexpr int kMaxRow = 25;
  /// The most rows of a list near the player.
  static constexpr int kMaxCenterRow = 21;
  /// The rows of the list near the player from which the player's own row is read.
  static constexpr int kMyScoreRows = 5;

  // Top lists
  static Task<std::optional<ScoreRows>> LoadTopScores(std::string leaderboardId, LeaderboardTimespan timeSpan);
  static Task<std::optional<ScoreRows>> LoadLastTopScores(std::string leaderboardId, LeaderboardTimespan timeSpan);
  /// The entry of the current top list, loaded first when needed.
  static Task<std::shared_ptr<LeaderboardData>> GetLeaderboardAsync(std::string leaderboardId,
                                                                    LeaderboardTimespan timeSpan);
  static bool HasAllScores(const std::string& leaderboardId, LeaderboardTimespan timeSpan,
                           LeaderboardTimeForm timeForm);
  /// The next page only, which the cache appends.
  static Task<ScoreRows> LoadMoreScores(std::string leaderboardId, LeaderboardTimespan timeSpan);
  static Task<ScoreRows> LoadMoreLastScores(std::string leaderboardId, LeaderboardTimespan timeSpan);

  // Near the player
  static Task<ScoreRows> LoadCenterScores(std::string leaderboardId, LeaderboardTimespan timeSpan, int maxRow);
  static Task<ScoreRows> LoadLastCenterScores(std::string leaderboardId, LeaderboardTimespan timeSpan, int maxRow);
  static bool HaveMyScore(const std::string& leaderboardId, LeaderboardTimespan timeSpan);
  static bool HaveMyLastScore(const std::string& leaderboardId, LeaderboardTimespan timeSpan);
  static Task<ScoreRef> LoadMyScore(std::string leaderboardId, LeaderboardTimespan timeSpan);
  static Task<ScoreRef> LoadMyLastScore(std::string leaderboardId, LeaderboardTimespan timeSpan);
  /// -1 before the first centre load.
  static int GetLastRank(const std::string& leaderboardId, LeaderboardTimespan timeSpan);

  /// Never cached.
  static Task<ScoreRows> LoadScores(std::string leaderboardId, LeaderboardTimespan timeSpan, int fromIndex,
                                    int limit = 20);

  // By score, over all time
  static Task<ScoreRows> LoadScoresByRange(std::string leaderboardId, std::uint64_t minScore, std::uint64_t maxScore);
  static Task<ScoreRows> LoadMoreScoresByRange(std::string leaderboardId, std::uint64_t minScore,
                                               std::uint64_t maxScore);
  static bool HasAllScoresByRange(const std::string& leaderboardId, std::uint64_t minScore, std::uint64_t maxScore);

  // Reports and updates. Their failures are logged, and the local changes stay.
  /// Drops the leaderboard's lists and reports without waiting, so a load right after may see the old standing.
  static void SubmitScore(const std::string& leaderboardId, std::uint64_t score, bool isOverride = false);
  static Task<> SubmitScoreAsync(const std::string& leaderboardId, std::uint64_t score, std::string metadata = {},
                                 bool isOverride = false);
  static Task<> SubmitScoreAsync(const Ids& leaderboardIds, std::uint64_t score, std::string metadata = {},
                                 bool isOverride = false);
  /// Nothing for empty metadata.
  static Task<> UpdateUserData(const std::string& leaderboardId, std::string metadata);
  static Task<> UpdateUserData(const Ids& leaderboardIds, std::string metadata);
  /// Nothing for empty metadata.
  static Task<> UpdateMetaData(const std::string& leaderboardId, std::string metadata);
  static Task<> UpdateMetaData(const Ids& leaderboardIds, std::string metadata);
  static Task<> UpdateName(const std::string& leaderboardId);
  static Task<> UpdateName(const Ids& leaderboardIds);

  /// The record forms write the record as the metadata; a null one throws.
  template <class Id, class T>
  static Task<> UpdateUserData(const Id& ids, const std::shared_ptr<T>& metadata) {
    return UpdateUserData(ids, MetadataOf(metadata));
  }
  template <class Id, class T>
  static Task<> UpdateMetaData(const Id& ids, const std::shared_ptr<T>& metadata) {
    return UpdateMetaData(ids, MetadataOf(metadata));
  }

  /// Drops the leaderboard's top and centre lists of both periods and every by-range list of every leaderboard.
  static void RemoveAllCached(const std::string& leaderboardId);

  /// The key of a cached list.
  static std::string ToId(const std::string& leaderboardId, LeaderboardTimespan timeSpan, int rows);
  static std::string ToId(const std::string& leaderboardId, std::uint64_t minScore, std::uint64_t maxScore);

 private:
  struct Caches;
  static Caches& Cached();
  static AppLocal<Caches> caches;
  static LeaderboardMap& TopMap(LeaderboardTimeForm timeForm);
  static LeaderboardMap& CenterMap(LeaderboardTimeForm timeForm);
  static std::shared_ptr<LeaderboardData> Entry(LeaderboardMap& map, const std::string& key);
  static std::shared_ptr<LeaderboardData> Find(const LeaderboardMap& map, const std::string& key);
  /// Whether the caller is to load `entry`, which is then marked as loading. Otherwise it is cached, or the load of
  /// another caller has ended by the time this answers; a cached entry answers at once.
  static Task<bool> BeginLoad(std::shared_ptr<LeaderboardData> entry);
  static void EndLoad(LeaderboardData& entry);

  static Task<std::shared_ptr<LeaderboardData>> _LoadTopScores(LeaderboardTimeForm timeForm, std::string leaderboardId,
                                                               LeaderboardTimespan timeSpan);
  static Task<ScoreRows> _LoadMoreScores(LeaderboardTimeForm timeForm, std::string leaderboardId,
                                         LeaderboardTimespan timeSpan);
  static Task<std::shared_ptr<LeaderboardData>> _LoadLeaderboardCenter(LeaderboardTimeForm timeForm,
                                                                       std::string leaderboardId,
                                                                       LeaderboardTimespan timeSpan, int maxRow);
  static Task<ScoreRef> _LoadMyScoreAsync(LeaderboardTimeForm timeForm, std::string leaderboardId,
                                          LeaderboardTimespan timeSpan);
  static bool HaveMyScore(LeaderboardTimeForm timeForm, const std::string& leaderboardId, LeaderboardTimespan timeSpan);

  static void ClearLearderboard(LeaderboardMap& map, const std::string& leaderboardId, LeaderboardTimespan timeSpan,
                                int rows);
  static void UpdateMetadataLocally(LeaderboardMap& map, const std::string& metadata);
  static void UpdateNameLocally(LeaderboardMap& map);
  static void UpdateCurrentRowsLocally(const std::string* metadata, bool name);

  template <class T>
  static std::string MetadataOf(const std::shared_ptr<T>& metadata) {
    if (!metadata) throw std::invalid_argument("Metadata object must be not null");
    return RestAPI::Serialize(*metadata);
  }
};

}  // namespace kivra
