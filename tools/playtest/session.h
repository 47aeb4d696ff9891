#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "playtest/monkey.h"
#include "playtest/player.h"

namespace playtest {

struct SessionOptions {
  int framesPerSecond = 60;
  /// Where a picture of each distinct screen goes; none are taken while it is empty.
  std::filesystem::path shotsFolder;
  /// Prints a line of JSON with the wallet after boot and whenever it changes, for a script that kills the process.
  bool traceWallet = false;
};

struct GameReport {
  bool finished = false;
  Score score;
  float walletBefore = 0;
  float walletAfter = 0;
  /// Of game time, from the game's start to its end.
  double gameSeconds = 0;
  /// Why the game did not finish, with what was on the screen.
  std::string hang;
  /// Asked for by the monkey, which ends the game before its end.
  Restart restart = Restart::None;
  /// Through the settings, by a tap of the monkey's: the game ends without paying.
  bool givenUp = false;
};

/// Has a player play the running game, in stepped mode, and deals with all that no mode owns.
class Session {
 public:
  /// With a `monkey`, which it does not own, the game is played roughly.
  Session(Player& player, SessionOptions options, Monkey* monkey = nullptr);

  /// Raised after every frame.
  Signal<> onFrame;

  /// From whatever is on the screen until a game has ended and the screen has settled, until nothing moves, or until
  /// the monkey asks for a restart.
  GameReport PlayGame();

  /// Looks at the screen, taps at most once and lets a few frames pass.
  void TakeTurn();
  /// Presses, releases and lets the frames pass in which the game reacts.
  void TapAt(Vec2 screenPoint);
  void StepSeconds(double seconds);

 private:
  void Step();
  void FollowGame();
  void TraceWallet();
  Tap ChooseTap();
  void LookAtScreen();
  void Shoot(bool beforeTap);
  std::string FindHang();

  Player& player;
  SessionOptions options;
  Monkey* monkey;

  GameReport report;
  bool inGame = false;
  std::optional<std::pair<float, std::int64_t>> tracedWallet;
  Scope traceScope;
  double gameStartedAt = 0;

  // The times below are unscaled.
  double playingSince = 0;
  double tappedAt = 0;
  double settingsSeenAt = -1;
  std::string screen;
  double screenSince = 0;
  std::vector<std::string> texts;
  double textsSince = 0;

  struct Shot {
    std::filesystem::path file;
    /// Taken just before a tap, when the screen has all its parts in place.
    bool isFinal = false;
  };
  std::map<std::string, Shot> shots;
};

}  // namespace playtest
