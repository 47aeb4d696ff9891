#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "playtest/player.h"

namespace playtest {

class Session;

/// How the monkey ends the running application.
enum class Restart { None, Quit, Kill };

/// What the monkey has done, for the report.
struct MonkeyTally {
  int taps = 0;
  int doubleTaps = 0;
  int settings = 0;
  int playAgains = 0;
  int escapes = 0;
  int pauses = 0;
  int outages = 0;
  int failingAds = 0;
  int skippedAds = 0;
  int dayChanges = 0;
  int quits = 0;
  int kills = 0;

  std::string ToJson() const;
};

/// Plays against the player: taps anywhere but on the menus that change the mode, taps twice, opens the settings and
/// plays again, pauses the game, cuts the connection, lets advertisements fail or closes them early, moves the calendar
/// on and restarts the game, each at a random moment. Its choices come from its own seed, so the same seed brings the
/// same trouble. It outlives the applications that it restarts.
class Monkey {
 public:
  explicit Monkey(std::uint64_t seed) : random(seed) {}

  /// Asked before the player, once a turn. Something to tap in place of the player's tap, or nothing. `idleSeconds`
  /// is the unscaled time since the player's last tap, which tells a player who is stuck.
  Tap Meddle(Session& session, double idleSeconds);
  /// Whether a tap of the player's goes twice.
  bool Doubles();
  /// Whether the application is to end now, and how. Asking ends the request.
  Restart TakeRestart() { return std::exchange(restart, Restart::None); }
  /// Whether the error follows from trouble that the monkey made: a request that failed while the connection was cut
  /// or soon after. An exception that left a routine is never excused. Any thread may ask.
  bool Excuses(std::string_view error) const;
  /// Whether a game's settings show, from which a game can be given up.
  static bool SettingsShow();
  /// The new application has none of the old one's trouble.
  void OnRestarted();

  const MonkeyTally& Tally() const { return tally; }

 private:
  Tap TapAnywhere();
  Tap TapInSettings();
  Tap Escape();
  void Pause(Session& session);
  void CutConnection();
  void SpoilAdvertisements();
  void EndTrouble();
  void SetConnected(bool connected);
  void SetAdsFailing(bool failing);
  bool Chance(double chance) { return random.Range(0.f, 1.f) < chance; }
  double Between(double min, double max) { return random.Range(static_cast<float>(min), static_cast<float>(max)); }

  RandomGenerator random;
  Restart restart = Restart::None;
  /// From the moment the settings show to the moment they have gone.
  bool inSettings = false;
  /// Of unscaled time; 0 while there is no such trouble.
  double offlineUntil = 0;
  double adsFailUntil = 0;
  /// Of unscaled time, until which failed requests are excused.
  double excusedUntil = 0;
  std::atomic<bool> excusing = false;
  MonkeyTally tally;
};

}  // namespace playtest
