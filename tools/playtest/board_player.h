#pragma once

#include "boardmode/flow/game_controller.h"
#include "playtest/player.h"

namespace playtest {

/// Plays one variant of the board-and-case mode, and takes about every other offer of an advertisement.
class BoardPlayer final : public Player {
 public:
  explicit BoardPlayer(Brevano::GameMode mode);

  Tap NextTap() override;
  bool IsInGame() const override { return inGame; }
  Score CurrentScore() const override;
  bool NeedsVip() const override { return false; }
  std::string ScreenName() const override;

 private:
  void OnStartGame(Brevano::GameMode started);
  Tap TapOnOffer();
  Tap TapOnBoard();
  bool IsDropOpen() const;

  Brevano::GameMode mode;
  Ref<Brevano::GameController> controller;
  bool inGame = false;
  int paid = 0;
  int scored = 0;
  Brevano::DropBoard::Tally tallyAtStart;
};

}  // namespace playtest
