#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "playtest/player.h"

namespace playtest {

struct SessionOptions {
  int framesPerSecond = 60;
  /// Where a picture of each distinct screen goes; none are taken while it is empty.
  std::filesystem::path shotsFolder;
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
};

/// Has a player play the running game, in stepped mode, and deals with all that no mode owns.
class Session {
 public:
  Session(Player& player, SessionOptions options);

  /// Raised after every frame.
  Signal<> onFrame;

  /// From whatever is on the screen until a game has ended and the screen has settled, or until nothing moves.
  GameReport PlayGame();

  /// Looks at the screen, taps at most once and lets a few frames pass.
  void TakeTurn();
  /// Presses, releases and lets the frames pass in which the game reacts.
  void TapAt(Vec2 screenPoint);
  void StepSeconds(double seconds);

 private:
  void Step();
  void FollowGame();
  Tap ChooseTap();
  void LookAtScreen();
  void Shoot(bool beforeTap);
  std::string FindHang();

  Player& player;
  SessionOptions options;

  GameReport report;
  bool inGame = false;
  double gameStartedAt = 0;

  // The times below are unscaled.
  double playingSince = 0;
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
