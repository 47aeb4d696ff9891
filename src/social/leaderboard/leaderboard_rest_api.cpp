/*
 * Turns leaderboard calls into requests to the service and keeps their failures from the caller.
 * The public calls build the full ids and the key-value pairs, then hand them to `Read` or
 * `Write`, which add the address and send them. Failures are caught in two places: the public call
 * catches a bad id before any request starts, and the coroutine behind it catches what goes wrong
 * while sending or reading. The cached base address is the state the requests share, and it stays
 * as it is until `UpdateURL` runs.
 */
#include "social/leaderboard/leaderboard_rest_api.h"

#include <stdexcept>

#include "core/config/global_config.h"
#include "playerdata/rest/rest_api.h"

namespace kivra {
namespace {

constexpr std::string_view kEmptyIdMessage = "GameId and LeaderboardId can not be empty";

// The enum's number goes into the request, so renumbering the enum changes what the service is
// asked for: `Weekly` is sent as 2.
int Number(LeaderboardTimespan timeSpan) { return static_cast<int>(timeSpan); }
int Number(LeaderboardTimeForm timeForm) { return static_cast<int>(timeForm); }
/// Past the range of a JSON integer, so it travels as text.
std::string Number(std::uint64_t score) { return std::to_string(score); }

// Gives a record with no rows, a null `playerScore` and `maxRange` still -1, so a caller has to
// look at `code` before it uses the rest.
LeaderboardDataInternal FailureRecord(std::string message) {
  Log::Error("{}", message);
  LeaderboardDataInternal failure;
  failure.code = -1;
  failure.errorMessage = std::move(message);
  return failure;
}

// Lets a call that fails before its request starts still return a task. The message is taken by
// value because it must live in the coroutine's frame after the exception that owned the text is
// gone.
Task<LeaderboardDataInternal> FailedRead(std::string message) { co_return FailureRecord(std::move(message)); }

// Completes normally after logging, so awaiting it does not throw the failure again.
Task<> FailedWrite(std::string message) {
  Log::Error("{}", message);
  co_return;
}

// A single empty id throws and drops the whole batch, so no part of it is sent. An empty list
// passes through and gives an empty list.
std::vector<std::string> ServerIds(const LeaderboardRestAPI::Ids& leaderboardIds) {
  std::vector<std::string> ids;
  for (const std::string& id : leaderboardIds) ids.push_back(LeaderboardRestAPI::ToServerId(id));
  return ids;
}

// Read from the configuration for each write and not kept here, so a changed key applies from the
// next write.
const std::string& PayloadKey() { return GlobalConfig::Require().leaderboardKey; }

}  // namespace

// With the game id "7" and the local id "coins" the result is "7:coins". The prefix is added
// without a look at what is there, so passing a full id again gives "7:7:coins"; callers must hand
// in local ids.
std::string LeaderboardRestAPI::ToServerId(std::string_view leaderboardId) {
  const std::string& gameId = GlobalConfig::Require().gameId;
  if (gameId.empty() || leaderboardId.empty()) throw std::invalid_argument(std::string(kEmptyIdMessage));
  return fmt::format("{}:{}", gameId, leaderboardId);
}

const std::string& LeaderboardRestAPI::Url() {
  // The address is built on first use and then reused, so a later change of configuration has no
  // effect until `UpdateURL` is called.
  if (!url->has_value()) UpdateURL();
  return url->value();
}

// The closing slash matters, because `GetRequestUrl` appends the action directly: "top" ends up as
// ".../leaderboard/top".
void LeaderboardRestAPI::UpdateURL() { *url = GlobalConfig::LeaderboardURL() + "/leaderboard/"; }

std::string LeaderboardRestAPI::GetRequestUrl(std::string_view action) { return Url() + std::string(action); }

// Reads

Task<LeaderboardDataInternal> LeaderboardRestAPI::Read(std::string_view action, RequestPairs queries) {
  // Building the address is inside the `try` as well, so a configuration that throws ends as a
  // failure record too.
  try {
    std::optional<LeaderboardDataInternal> reply =
        co_await RestAPI::GET<LeaderboardDataInternal>(GetRequestUrl(action), queries);
    // A missing reply is thrown so that it takes the same path as a failed request, and the caller
    // gets one form of failure.
    if (!reply) throw RestError(fmt::format("The service sent nothing for \"{}\"", action));
    // A record that arrived is passed on whatever its `code` says; an error reported by the
    // service is neither logged nor changed here.
    co_return std::move(*reply);
  } catch (const std::exception& error) {
    // `co_await` is not allowed inside a handler, which is why the record comes from a plain
    // function and not from `FailedRead`.
    co_return FailureRecord(error.what());
  }
}

Task<LeaderboardDataInternal> LeaderboardRestAPI::LoadTopScores(std::string userId, std::string leaderboardId,
                                                                LeaderboardTimespan timeSpan,
                                                                LeaderboardTimeForm timeForm, int maxRow) {
  // This function is no coroutine: `ToServerId` runs during the call itself, and its exception
  // would reach the caller directly without this `try`. Errors of the request come later, inside
  // the returned task, where `Read` catches them. The other calls that return `Read` or `Write`
  // follow the same pattern.
  try {
    return Read(kLoadTopScores, {"id", ToServerId(leaderboardId), "userId", userId, "timeSpan", Number(timeSpan),
                                 "timeForm", Number(timeForm), "maxRow", maxRow});
  } catch (const std::exception& error) {
    return FailedRead(error.what());
  }
}

Task<LeaderboardDataInternal> LeaderboardRestAPI::LoadCenterScores(std::string userId, std::string leaderboardId,
                                                                   LeaderboardTimespan timeSpan,
                                                                   LeaderboardTimeForm timeForm, int maxRow) {
  try {
    return Read(kLoadCenterScores, {"id", ToServerId(leaderboardId), "userId", userId, "timeSpan", Number(timeSpan),
                                    "timeForm", Number(timeForm), "maxRow", maxRow});
  } catch (const std::exception& error) {
    return FailedRead(error.what());
  }
}

Task<LeaderboardDataInternal> LeaderboardRestAPI::LoadMoreScore(std::string userId, ScorePageToken nextPageToken,
                                                                LeaderboardTimeForm timeForm, int maxRow) {
  try {
    // List and timespan come from the token, while the time form is the caller's and should match
    // the one the list was loaded with. The token's direction is not sent, so `MarkedRow` must
    // already point at the wanted page: with pages of 25 rows, the third starts at 50.
    return Read(kLoadMoreScores, {"id", ToServerId(nextPageToken.LeaderboardId()), "userId", userId, "timeSpan",
                                  Number(nextPageToken.Timespan()), "timeForm", Number(timeForm), "fromRow",
                                  nextPageToken.MarkedRow, "maxRow", maxRow});
  } catch (const std::exception& error) {
    return FailedRead(error.what());
  }
}

Task<LeaderboardDataInternal> LeaderboardRestAPI::LoadScores(std::string leaderboardId, LeaderboardTimespan timeSpan,
                                                             int fromRow, int maxRow) {
  try {
    // Neither a user id nor a time form goes out with this request, unlike with the top and center
    // reads.
    return Read(kLoadScores,
                {"id", ToServerId(leaderboardId), "timeSpan", Number(timeSpan), "fromRow", fromRow, "maxRow", maxRow});
  } catch (const std::exception& error) {
    return FailedRead(error.what());
  }
}

Task<LeaderboardDataInternal> LeaderboardRestAPI::LoadScoresByRange(std::string /*userId*/, std::string leaderboardId,
                                                                    std::uint64_t minScore, std::uint64_t maxScore,
                                                                    int fromRow, int maxRow) {
  try {
    // Both bounds are sent as text, and their order is not checked here. The request carries no
    // timespan.
    return Read(kLoadRangeScores, {"id", ToServerId(leaderboardId), "minScore", Number(minScore), "maxScore",
                                   Number(maxScore), "fromRow", fromRow, "maxRow", maxRow});
  } catch (const std::exception& error) {
    return FailedRead(error.what());
  }
}

// Writes

Task<> LeaderboardRestAPI::Write(std::string_view action, RequestPairs payload) {
  try {
    // The key lookup and the enciphering happen inside the `try`, so their failures are logged
    // like those of the post. Since the task completes normally either way, a caller cannot learn
    // from it whether the write arrived.
    co_await RestAPI::POST(GetRequestUrl(action), WebRequestBuilder::BuilFormWithEncryptByKey(PayloadKey(), payload));
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

// A coroutine of its own, because it has a reply to hand back and `Write` has none. The game id is
// sent as given, without `ToServerId`, so no empty check applies. A result that did arrive still
// has a `code` for the caller to check.
Task<std::optional<GameIdResult>> LeaderboardRestAPI::RegisterGameID(std::string gameId, std::string applicationId) {
  try {
    co_return co_await RestAPI::POST<GameIdResult>(
        GetRequestUrl(kRegister),
        WebRequestBuilder::BuilFormWithEncryptByKey(PayloadKey(), {"gameId", gameId, "appId", applicationId}));
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
  // Reached only from the handler above, after the error has been logged.
  co_return std::nullopt;
}

Task<> LeaderboardRestAPI::ReportScoreAsync(std::string userId, std::string leaderboardId, std::uint64_t score,
                                            std::string metadata, bool isOverride) {
  try {
    // The score is turned into text, while `override` stays a boolean.
    return Write(kReportScoreV3, {"id", ToServerId(leaderboardId), "score", Number(score), "userId", userId, "metadata",
                                  metadata, "override", isOverride});
  } catch (const std::exception& error) {
    return FailedWrite(error.what());
  }
}

Task<> LeaderboardRestAPI::ReportScoreAsync(std::string userId, Ids leaderboardIds, std::uint64_t score,
                                            std::string metadata, bool isOverride) {
  try {
    // The whole batch goes out as one request with the same score and metadata for each list. The
    // key is "ids" here and "id" in the single form, matching the different action.
    return Write(kReportScoresV3, {"ids", ServerIds(leaderboardIds), "score", Number(score), "userId", userId,
                                   "metadata", metadata, "override", isOverride});
  } catch (const std::exception& error) {
    return FailedWrite(error.what());
  }
}

Task<> LeaderboardRestAPI::UpdateDataAsync(std::string userId, std::string leaderboardId, std::string userName,
                                           std::string metadata) {
  try {
    // `userId` is copied while the other two are moved, because the payload below needs it again,
    // both inside `data` and next to it.
    const LeaderboardUserData data(userId, std::move(userName), std::move(metadata));
    return Write(kUpdateData, {"id", ToServerId(leaderboardId), "userId", userId, "data", data});
  } catch (const std::exception& error) {
    return FailedWrite(error.what());
  }
}

Task<> LeaderboardRestAPI::UpdateDataAsync(std::string userId, Ids leaderboardIds, std::string userName,
                                           std::string metadata) {
  try {
    const LeaderboardUserData data(userId, std::move(userName), std::move(metadata));
    // One `data` record serves all the listed leaderboards.
    return Write(kUpdateDatas, {"ids", ServerIds(leaderboardIds), "userId", userId, "data", data});
  } catch (const std::exception& error) {
    return FailedWrite(error.what());
  }
}

Task<> LeaderboardRestAPI::UpdateMetadataAsync(std::string userId, std::string leaderboardId, std::string metadata) {
  try {
    // The payload names only the metadata; to send the user name along with it, use
    // `UpdateDataAsync`.
    return Write(kUpdateMeta, {"id", ToServerId(leaderboardId), "userId", userId, "metadata", metadata});
  } catch (const std::exception& error) {
    return FailedWrite(error.what());
  }
}

Task<> LeaderboardRestAPI::UpdateMetadataAsync(std::string userId, Ids leaderboardIds, std::string metadata) {
  try {
    return Write(kUpdateMetas, {"ids", ServerIds(leaderboardIds), "userId", userId, "metadata", metadata});
  } catch (const std::exception& error) {
    return FailedWrite(error.what());
  }
}

Task<> LeaderboardRestAPI::UpdateNameAsync(std::string userId, std::string leaderboardId, std::string userName) {
  try {
    // The counterpart of `UpdateMetadataAsync` for the name: no metadata is part of the payload.
    return Write(kUpdateName, {"id", ToServerId(leaderboardId), "userId", userId, "userName", userName});
  } catch (const std::exception& error) {
    return FailedWrite(error.what());
  }
}

Task<> LeaderboardRestAPI::UpdateNameAsync(std::string userId, Ids leaderboardIds, std::string userName) {
  try {
    return Write(kUpdateNames, {"ids", ServerIds(leaderboardIds), "userId", userId, "userName", userName});
  } catch (const std::exception& error) {
    return FailedWrite(error.what());
  }
}

}  // namespace kivra
