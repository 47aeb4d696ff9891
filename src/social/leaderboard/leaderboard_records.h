#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/reply_fields.h"
#include "engine/prelude.h"

namespace kivra {

// On the wire as their numbers.
enum class LeaderboardTimespan { Daily = 0, Monthly = 1, Weekly = 2, AllTime = 3 };
/// The running period, or the one before it.
enum class LeaderboardTimeForm { Current = 0, Last = 1 };
enum class PageDirection { Forward = 1, Backward = 2 };

/// One row of a leaderboard. A list and the player's row share their row objects, so a change shows in both.
class LeaderboardScore {
 public:
  LeaderboardScore() = default;
  LeaderboardScore(std::string userId, std::string userName, double value, int rank, std::string metadata);

  const std::string& UserId() const { return userId; }
  const std::string& UserName() const { return userName; }
  double Value() const { return value; }
  int Rank() const { return rank; }
  const std::string& Metadata() const { return metadata; }

  void UpdateRank(int newRank) { rank = newRank; }
  void UpdateUserName(std::string newName) { userName = std::move(newName); }
  /// Keeps the record that `GetMetaObject` read from the old text.
  void UpdateMetadata(std::string newMetadata) { metadata = std::move(newMetadata); }

  /// The metadata read as a `T` on the first call, and the same record on later ones. Throws a `DataError` for
  /// metadata that is no `T`.
  template <class T>
  const T& GetMetaObject() {
    if (const T* stored = std::any_cast<T>(&metaObject)) return *stored;
    metaObject = Archive::Read<T>(Json::Parse(metadata), {.source = "The row's metadata", .ignoreCase = true});
    return std::any_cast<T&>(metaObject);
  }

  /// "rank:userId:value"
  std::string ToString() const;

  void Fields(Archive& a) {
    // A service may keep ids as numbers and metadata as an object.
    ReplyFields{a}("userId", userId)("userName", userName);
    a("value", value)("rank", rank);
    ReplyFields{a}("metadata", metadata);
  }

 private:
  std::string userId;
  std::string userName;
  double value = 0;
  int rank = 0;
  std::string metadata;
  std::any metaObject;
};

using ScoreRef = std::shared_ptr<LeaderboardScore>;
using ScoreRows = std::vector<ScoreRef>;

/// The reply of every read.
struct LeaderboardDataInternal {
  /// 0 is success; -1 also marks a failure on this side.
  int code = 0;
  ScoreRows scores;
  ScoreRef playerScore;
  /// The rows of the whole list; -1 when the reply did not say.
  int maxRange = -1;
  std::string errorMessage;

  void Fields(Archive& a) {
    a("code", code)("scores", scores)("playerScore", playerScore)("maxRange", maxRange);
    ReplyFields{a}("errorMessage", errorMessage);
  }
  /// A null row in a reply is dropped.
  void AfterRead();
};

/// The reply of "register".
struct GameIdResult {
  int code = 0;
  std::string appId;

  void Fields(Archive& a) {
    a("code", code);
    ReplyFields{a}("appId", appId);
  }
};

/// What the "update" writes send under "data".
struct LeaderboardUserData {
  LeaderboardUserData() = default;
  LeaderboardUserData(std::string userId, std::string userName, std::string metadata)
      : userId(std::move(userId)), userName(std::move(userName)), metadata(std::move(metadata)) {}

  std::string userId;
  std::string userName;
  std::string metadata;

  /// "userId:userName"
  std::string ToString() const { return userId + ":" + userName; }
  void Fields(Archive& a) { a("userId", userId)("userName", userName)("metadata", metadata); }
};

/// Where the next or previous page of a cached list starts.
class ScorePageToken {
 public:
  ScorePageToken() = default;
  ScorePageToken(std::string leaderboardId, LeaderboardTimespan timespan, PageDirection direction)
      : leaderboardId(std::move(leaderboardId)), timespan(timespan), direction(direction) {}

  const std::string& LeaderboardId() const { return leaderboardId; }
  LeaderboardTimespan Timespan() const { return timespan; }
  PageDirection Direction() const { return direction; }

  /// The index, from 0, of the page's first row.
  int MarkedRow = 0;

 private:
  std::string leaderboardId;
  LeaderboardTimespan timespan = LeaderboardTimespan::Daily;
  PageDirection direction = PageDirection::Forward;
};

}  // namespace kivra
