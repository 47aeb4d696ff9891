#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prelude.h"

namespace local {

class LocalServer;

/// In characters: the longest name that a player may type in the game. The board cuts what is longer.
inline constexpr int kLongestLeaderboardName = 7;

/// The made-up players that a board starts each period with.
struct SeededBoard {
  /// The server id, "gameId:localId".
  std::string id;
  int rows = 64;

  void Fields(Archive& a) { a("id", id)("rows", rows); }
};

struct LeaderboardSeed {
  std::vector<SeededBoard> boards;

  void Fields(Archive& a) { a("boards", boards); }
};

/// The maker's leaderboard service, as routes of the local server under "/leaderboard/", on SQLite in `file` (in
/// memory when it is empty). A board is a server id with a time span; each span keeps its periods apart by the
/// request's time. Writes are deciphered with the game's payload key; a report keeps the better score unless it
/// overrides. Its seed is "StandIns/LeaderboardServer.json".
void AddLeaderboardRoutes(LocalServer& server, const std::filesystem::path& file);
void AddLeaderboardRoutes(LocalServer& server, const std::filesystem::path& file, LeaderboardSeed seed);

}  // namespace local
