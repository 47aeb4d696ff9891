#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "app/game.h"
#include "engine/storage/temporary_folder.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/menu/menu_labels.h"
#include "playtest/error_log.h"
#include "playtest/monkey.h"
#include "playtest/rounds_player.h"
#include "playtest/session.h"

namespace {

using namespace playtest;

constexpr double kLongestBoot = 60;

struct Options {
  std::string mode = "iq85";
  int games = 1;
  int speed = 1;
  /// Of the rounds mode's answers; the player's own chance where not given.
  std::optional<float> knowsAnswers;
  bool verbose = false;
  bool monkey = false;
  AppOptions application = app::WithIdentity({.seed = 1, .stepped = true});
  app::GameOptions game;
  SessionOptions session;
};

/// What the games have paid into the wallet, against what it holds and what a restart finds in it. The wallet is a
/// single-precision stat, so that sums above 2^24 round; the ledger rounds as it does and counts what that cost.
struct Ledger {
  double booked = 0;
  std::optional<float> expected;
  /// What the wallet gained by rounding, or lost when negative.
  double rounding = 0;
  int finished = 0;
  int restarts = 0;
  bool balanced = true;

  static float Plus(float wallet, double paid) { return static_cast<float>(wallet + static_cast<float>(paid)); }

  /// Logs an error when a start finds other than what was paid and saved.
  void OnStart(float wallet) {
    if (!expected) expected = wallet;
    if (wallet == *expected) return;
    balanced = false;
    Log::Error("After the restart the wallet holds {0:.0f}, not the {1:.0f} that was paid and saved", wallet,
               *expected);
  }

  /// Logs an error when the wallet has not moved by `paid`.
  void Check(double paid, float before, float after, std::string_view when) {
    booked += paid;
    rounding += static_cast<double>(after) - before - paid;
    expected = Plus(*expected, paid);
    if (after == Plus(before, paid) && after == *expected) return;
    balanced = false;
    Log::Error("The wallet went from {0:.0f} to {1:.0f} {2}, which paid {3:.0f}", before, after, when, paid);
  }
};

void Print(const std::string& mode, const GameReport& report, int errors) {
  const Score& score = report.score;
  fmt::print(R"({{"mode": "{}", "finished": {}, "total": {}, "wallet_before": {:.0f}, "wallet_after": {:.0f}, )"
             R"("balls_dropped": {}, "balls_scored": {}, "balls_rescued": {}, "game_seconds": {:.1f}, )"
             R"("restart": "{}", "given_up": {}, "errors": {}}})"
             "\n",
             mode, report.finished, score.total, report.walletBefore, report.walletAfter, score.ballsDropped,
             score.ballsScored, score.ballsRescued, report.gameSeconds, EnumName(report.restart), report.givenUp,
             errors);
  std::fflush(stdout);
}

/// Logs an error for a wallet on the screen that reads other than the wallet.
void CheckShownWallet() {
  const std::string held = "$ " + UIMoneyMenu::FormatMoney(UserProperty::Money());
  for (const Ref<UIMoneyMenu>& shown : Scene::FindComponents<UIMoneyMenu>()) {
    const std::string& text = shown->txtMoneyMenu->GetText();
    if (text != held) Log::Error("The wallet on the screen reads \"{0}\", but it holds \"{1}\"", text, held);
  }
}

void PrintSummary(const Ledger& ledger, float wallet, const Monkey& monkey, int excusedErrors) {
  fmt::print(R"({{"games": {}, "restarts": {}, "booked": {:.0f}, "wallet": {:.0f}, "rounding": {:.0f}, )"
             R"("excused_errors": {}, "monkey": {}}})"
             "\n",
             ledger.finished, ledger.restarts, ledger.booked, wallet, ledger.rounding, excusedErrors,
             monkey.Tally().ToJson());
}

void Boot(const Options& options) {
  app::InstallGame(options.game);
  if (!Driver().StepUntil(app::HasBooted, kLongestBoot)) throw DriverError("The game did not boot");
  PlayerSaveData::Edit().gameSpeedSeting = options.speed;
}

/// Plays in one application until the games are over, a game fails or the monkey restarts it. False for a failure.
bool PlayInOneStart(const Options& options, int start, Monkey* monkey, Ledger& ledger, ErrorLog& log,
                    DateTime& nextStart) {
  AppOptions applicationOptions = options.application;
  // Each start plays other games.
  applicationOptions.seed = applicationOptions.seed.value_or(1) + start;
  applicationOptions.steppedStart = nextStart;
  Application application(applicationOptions);
  Boot(options);
  ledger.OnStart(UserProperty::Money());

  const std::unique_ptr<Player> player = MakePlayer(options.mode);
  if (!player) throw DriverError(Format("There is no mode named \"{0}\"", options.mode));
  if (auto* rounds = dynamic_cast<RoundsPlayer*>(player.get()); rounds && options.knowsAnswers) {
    rounds->knowsAnswer = *options.knowsAnswers;
  }
  Session session(*player, options.session, monkey);

  while (ledger.finished < options.games) {
    const GameReport report = session.PlayGame();
    // The player's clock goes on across restarts, with the days that the monkey added.
    nextStart = Calendar::Now();
    if (report.finished) {
      ++ledger.finished;
      CheckShownWallet();
      if (report.givenUp) {
        ledger.Check(0, report.walletBefore, report.walletAfter, "in a game that was given up");
      } else {
        ledger.Check(static_cast<double>(report.score.total), report.walletBefore, report.walletAfter, "in a game");
      }
    } else if (report.restart != Restart::None) {
      ledger.Check(0, report.walletBefore, report.walletAfter, "in a game that a restart cut short");
    } else {
      Log::Error("{0}", report.hang);
    }
    const int errors = log.TakeCount();
    Print(options.mode, report, errors);
    if (!report.finished && report.restart == Restart::None) return false;
    if (errors > 0 || !ledger.balanced) return false;
    if (report.restart == Restart::None) continue;

    ++ledger.restarts;
    monkey->OnRestarted();
    if (report.restart == Restart::Kill) application.Abandon();
    return true;
  }
  return true;
}

/// Whether every game finished without an error, and the wallet holds what they paid.
bool PlayGames(const Options& options, ErrorLog& log) {
  std::optional<Monkey> monkey;
  // Ends the excuse before the monkey goes.
  const std::unique_ptr<ErrorLog, void (*)(ErrorLog*)> excusing(&log, [](ErrorLog* log) { log->excuse = {}; });
  if (options.monkey) {
    monkey.emplace(options.application.seed.value_or(1));
    log.excuse = [&monkey](std::string_view error) { return monkey->Excuses(error); };
  }
  Ledger ledger;
  if (options.games == 0) {
    Application application(options.application);
    Boot(options);
    fmt::print(R"({{"games": 0, "wallet": {:.0f}}})"
               "\n",
               UserProperty::Money());
    return true;
  }
  DateTime nextStart = options.application.steppedStart;
  for (int start = 0; ledger.finished < options.games; ++start) {
    if (!PlayInOneStart(options, start, monkey ? &*monkey : nullptr, ledger, log, nextStart)) return false;
  }
  if (monkey) {
    // The last start has ended cleanly, and saved.
    AppOptions applicationOptions = options.application;
    applicationOptions.steppedStart = nextStart;
    Application application(applicationOptions);
    Boot(options);
    PrintSummary(ledger, UserProperty::Money(), *monkey, log.Excused());
    ledger.OnStart(UserProperty::Money());
  }
  return ledger.balanced;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App cli("Plays the real game by taps, without a window, and prints a line of JSON for each game.", "playtest");
  cli.option_defaults()->always_capture_default();
  cli.add_option("--mode", options.mode, "iq85, iq115, iqVIP, CLASSIC, PREMIUM, LUXURY or VIP")->type_name("NAME");
  cli.add_option("--games", options.games, "How many games to play; with 0 the game only starts and shows the wallet")
      ->check(CLI::Range(0, 1'000'000));
  cli.add_option("--seed", options.application.seed, "The same seed gives the same games (default: 1)");
  cli.add_option("--speed", options.speed, "The player's speed setting")->check(CLI::Range(1, 2));
  cli.add_option("--knows-answers", options.knowsAnswers,
                 "The chance, from 0 to 1, that the rounds mode's contestant knows an answer")
      ->check(CLI::Range(0.f, 1.f));
  cli.add_option("--fps", options.session.framesPerSecond, "Frames to a second")->check(CLI::Range(10, 1000));
  cli.add_option("--profile", options.game.profile, "Release (the default), Online or Development")->type_name("NAME");
  cli.add_option("--data-dir", options.application.dataFolder, "Where saves are kept (default: a temporary folder)")
      ->type_name("FOLDER");
  cli.add_option(
         "--cloud-dir", options.game.cloudFolder,
         "Where the local cloud is kept (default: with the saves); games given the same folder share one cloud, "
         "as devices on one account do")
      ->type_name("FOLDER");
  cli.add_option("--shots", options.session.shotsFolder, "Saves a PNG of each distinct screen")->type_name("FOLDER");
  cli.add_flag("--monkey", options.monkey,
               "Plays roughly: random taps, the settings, pauses, lost connections, failing advertisements, a change "
               "of day and restarts, at random moments");
  cli.add_flag("--trace-wallet", options.session.traceWallet,
               "Prints a line for each change of the wallet or of what the game in progress would pay");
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
