/*
 * Builds and prints leaderboard rows, and tidies the row list of a reply.
 */
#include "social/leaderboard/leaderboard_records.h"

#include "engine/text/strings.h"

namespace kivra {

LeaderboardScore::LeaderboardScore(std::string userId, std::string userName, double value, int rank,
                                   std::string metadata)
    : userId(std::move(userId)),
      userName(std::move(userName)),
      value(value),
      rank(rank),
      metadata(std::move(metadata)) {}

std::string LeaderboardScore::ToString() const {
  return fmt::format("{0}:{1}:{2}", rank, userId, Strings::FromNumber(value));
}

// Keeps the order of the remaining rows; `playerScore` is not checked here and may still be null.
void LeaderboardDataInternal::AfterRead() { std::erase(scores, nullptr); }

}  // namespace kivra
