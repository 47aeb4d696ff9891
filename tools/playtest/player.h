#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/driver.h"
#include "engine/prelude.h"

namespace playtest {

/// A point of the screen to tap, or nothing to wait.
using Tap = std::optional<Vec2>;

/// What the game that is running, or the one that has just ended, has come to.
struct Score {
  /// What goes into the wallet.
  std::int64_t total = 0;
  int ballsDropped = 0;
  int ballsScored = 0;
  int ballsRescued = 0;
};

/// Plays one mode. It looks at the game and changes it only by the taps that it asks for. It keeps no place in a
/// script: each answer follows from what is on the screen, so taps that somebody else makes cannot confuse it.
///
/// Advertisements, the purchase of VIP and the shell's own dialogs are dealt with before it is asked.
class Player : public Object {
 public:
  /// Asked every few frames. While no game runs, it leads from the welcome view or wherever else into one.
  virtual Tap NextTap() = 0;
  /// From the start of a game until its winnings are in the wallet.
  virtual bool IsInGame() const = 0;
  /// Read after every frame of a game, and last in the frame in which `IsInGame` turns false.
  virtual Score CurrentScore() const = 0;
  /// Then VIP is bought on the welcome view before the player is asked.
  virtual bool NeedsVip() const = 0;
  /// Tells apart the screens that are worth a picture each, such as "round2-question". Empty leaves it to the name of
  /// the popup in front.
  virtual std::string ScreenName() const = 0;

 protected:
  /// For the player's own choices; the game's random numbers are not its to draw.
  RandomGenerator random{Random::Cosmetic().Next()};
};

/// Null for an unknown mode. The game has booted.
std::unique_ptr<Player> MakePlayer(std::string_view mode);

/// On the first of these buttons that a tap would reach. Each is a name or the end of a path.
Tap TapOnButton(std::initializer_list<std::string_view> namesOrPaths);
/// On the centre of a node of the world or a canvas.
Tap TapOn(const Node& node);

}  // namespace playtest
