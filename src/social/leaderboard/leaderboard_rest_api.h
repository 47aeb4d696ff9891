#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playerdata/rest/web_request_builder.h"
#include "social/leaderboard/leaderboard_records.h"

namespace kivra {

/// The client of the maker's leaderboard service. Reads are GET requests with query pairs; writes post one JSON object,
/// enciphered under the payload key. Every request stands alone, and none lets a failure reach its caller: a failed
/// read gives a record with `code` -1, a failed write is logged.
class LeaderboardRestAPI {
 public:
  static constexpr std::string_view kLoadTopScores = "top";
  static constexpr std::string_view kLoadCenterScores = "center";
  static constexpr std::string_view kLoadMoreScores = "more";
  static constexpr std::string_view kLoadScores = "scores";
  static constexpr std::string_view kLoadRangeScores = "range-scores";
  static constexpr std::string_view kRegister = "register";
  static constexpr std::string_view kReportScoreV3 = "report-v3";
  static constexpr std::string_view kReportScoresV3 = "reports-v3";
  static constexpr std::string_view kUpdateData = "update";
  static constexpr std::string_view kUpdateDatas = "update-datas";
  static constexpr std::string_view kUpdateMeta = "update-meta";
  static constexpr std::string_view kUpdateMetas = "update-metas";
  static constexpr std::string_view kUpdateName = "update-name";
  static constexpr std::string_view kUpdateNames = "update-names";

  using Ids = std::vector<std::string>;

  explicit LeaderboardRestAPI(std::string_view leaderboard) : leaderboardName(ToServerId(leaderboard)) {}

  /// The game's id, ":" and the local name.
  std::string leaderboardName;

  /// The game's id at the service, ":" and the local id. Throws `std::invalid_argument` when either is empty.
  static std::string ToServerId(std::string_view leaderboardId);
  static std::string GetRequestUrl(std::string_view action);
  /// Reads the profile's address again, after a change of profile.
  static void UpdateURL();

  // Reads
  static Task<LeaderboardDataInternal> LoadTopScores(std::string userId, std::string leaderboardId,
                                                     LeaderboardTimespan timeSpan, LeaderboardTimeForm timeForm,
                                                     int maxRow);
  static Task<LeaderboardDataInternal> LoadCenterScores(std::string userId, std::string leaderboardId,
                                                        LeaderboardTimespan timeSpan, LeaderboardTimeForm timeForm,
                                                        int maxRow);
  /// The token gives the list and where the page starts.
  static Task<LeaderboardDataInternal> LoadMoreScore(std::string userId, ScorePageToken nextPageToken,
                                                     LeaderboardTimeForm timeForm, int maxRow);
  static Task<LeaderboardDataInternal> LoadScores(std::string leaderboardId, LeaderboardTimespan timeSpan, int fromRow,
                                                  int maxRow);
  /// Sends no user id.
  static Task<LeaderboardDataInternal> LoadScoresByRange(std::string userId, std::string leaderboardId,
                                                         std::uint64_t minScore, std::uint64_t maxScore, int fromRow,
                                                         int maxRow);

  // Writes
  /// Nothing when it failed.
  static Task<std::optional<GameIdResult>> RegisterGameID(std::string gameId, std::string applicationId);
  static Task<> ReportScoreAsync(std::string userId, std::string leaderboardId, std::uint64_t score,
                                 std::string metadata = {}, bool isOverride = false);
  static Task<> ReportScoreAsync(std::string userId, Ids leaderboardIds, std::uint64_t score, std::string metadata = {},
                                 bool isOverride = false);
  static Task<> UpdateDataAsync(std::string userId, std::string leaderboardId, std::string userName,
                                std::string metadata);
  static Task<> UpdateDataAsync(std::string userId, Ids leaderboardIds, std::string userName, std::string metadata);
  static Task<> UpdateMetadataAsync(std::string userId, std::string leaderboardId, std::string metadata);
  static Task<> UpdateMetadataAsync(std::string userId, Ids leaderboardIds, std::string metadata);
  static Task<> UpdateNameAsync(std::string userId, std::string leaderboardId, std::string userName);
  static Task<> UpdateNameAsync(std::string userId, Ids leaderboardIds, std::string userName);

 private:
  static const std::string& Url();
  static Task<LeaderboardDataInternal> Read(std::string_view action, RequestPairs queries);
  static Task<> Write(std::string_view action, RequestPairs payload);

  inline static AppLocal<std::optional<std::string>> url;
};

}  // namespace kivra
