#pragma once

#include "local/server/leaderboard_routes.h"
#include "local/server/local_server.h"
#include "playerdata/player_fixture.h"
#include "social/leaderboard/leaderboard.h"

namespace kivra {

/// A player, "ann", and the local leaderboard service with a seeded board "quendel:practice" of `kSeeded` rows.
class LeaderboardFixture : public PlayerFixture {
 protected:
  static constexpr int kSeeded = 64;
  static constexpr const char* kBoard = "practice";

  void Start() override {
    PlayerFixture::Start();
    profile->logRestApi = true;
    local::AddLeaderboardRoutes(Server(), "", {.boards = {{"quendel:practice", kSeeded}}});
    UserData::SetUserId("ann");
    UserData::SetUserName("Ann");
  }

  static local::LocalServer& Server() { return Service<local::LocalServer>(); }
  /// How many requests of that action went out.
  int Sent(std::string_view action) {
    return CountLogged(fmt::format("RestAPI-GET: {}/leaderboard/{}?", local::LocalServer::kUrl, action));
  }
  int Posted(std::string_view action) {
    return CountLogged(fmt::format("RestAPI-POST: {}/leaderboard/{}?", local::LocalServer::kUrl, action));
  }
  void SetServer(local::LocalServer::Condition condition) { Server().SetCondition("/leaderboard/", condition); }

  /// Reports as another player.
  void Report(const std::string& userId, std::uint64_t score) {
    const std::string me = UserData::UserId();
    UserData::SetUserId(userId);
    Await(Leaderboard::SubmitScoreAsync(kBoard, score));
    UserData::SetUserId(me);
  }
};

}  // namespace kivra
