#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "app/game.h"
#include "engine/storage/temporary_folder.h"
#include "game/shell/data/player_save_data.h"
#include "playtest/error_log.h"
#include "playtest/session.h"

namespace {

using namespace playtest;

constexpr double kLongestBoot = 60;

struct Options {
  std::string mode = "iq85";
  int games = 1;
  int speed = 1;
  bool verbose = false;
  AppOptions application = app::WithIdentity({.seed = 1, .stepped = true});
  app::GameOptions game;
  SessionOptions session;
};

void Print(const std::string& mode, const GameReport& report, int errors) {
  const Score& score = report.score;
  fmt::print(R"({{"mode": "{}", "finished": {}, "total": {}, "wallet_before": {:.0f}, "wallet_after": {:.0f}, )"
             R"("balls_dropped": {}, "balls_scored": {}, "balls_rescued": {}, "game_seconds": {:.1f}, "errors": {}}})"
             "\n",
             mode, report.finished, score.total, report.walletBefore, report.walletAfter, score.ballsDropped,
             score.ballsScored, score.ballsRescued, report.gameSeconds, errors);
  std::fflush(stdout);
}

/// Whether every game finished without an error.
bool PlayGames(const Options& options, ErrorLog& log) {
  Application application(options.application);
  app::InstallGame(options.game);
  if (!Driver().StepUntil(app::HasBooted, kLongestBoot)) throw DriverError("The game did not boot");
  PlayerSaveData::Edit().gameSpeedSeting = options.speed;

  const std::unique_ptr<Player> player = MakePlayer(options.mode);
  if (!player) throw DriverError(Format("There is no mode named \"{0}\"", options.mode));
  Session session(*player, options.session);

  bool clean = true;
  for (int game = 0; game < options.games; ++game) {
    const GameReport report = session.PlayGame();
    if (!report.finished) Log::Error("{0}", report.hang);
    const int errors = log.TakeCount();
    Print(options.mode, report, errors);
    if (!report.finished) return false;
    clean &= errors == 0;
  }
  return clean;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App cli("Plays the real game by taps, without a window, and prints a line of JSON for each game.", "playtest");
  cli.option_defaults()->always_capture_default();
  cli.add_option("--mode", options.mode, "iq85, iq115, iqVIP, CLASSIC, PREMIUM, LUXURY or VIP")->type_name("NAME");
  cli.add_option("--games", options.games, "How many games to play")->check(CLI::Range(1, 1'000'000));
  cli.add_option("--seed", options.application.seed, "The same seed gives the same games (default: 1)");
  cli.add_option("--speed", options.speed, "The player's speed setting")->check(CLI::Range(1, 2));
  cli.add_option("--fps", options.session.framesPerSecond, "Frames to a second")->check(CLI::Range(10, 1000));
  cli.add_option("--profile", options.game.profile, "Release (the default), Online or Development")->type_name("NAME");
  cli.add_option("--data-dir", options.application.dataFolder, "Where saves are kept (default: a temporary folder)")
      ->type_name("FOLDER");
  cli.add_option("--shots", options.session.shotsFolder, "Saves a PNG of each distinct screen")->type_name("FOLDER");
  cli.add_flag("--verbose", options.verbose, "Shows the whole log");
  CLI11_PARSE(cli, argc, argv);

  try {
    const TemporaryFolder scratch;
    if (options.application.dataFolder.empty()) options.application.dataFolder = scratch.Path();
    ErrorLog log(options.verbose);
    // Quitting can log errors too.
    return PlayGames(options, log) && log.TakeCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    fmt::print(stderr, "playtest: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
