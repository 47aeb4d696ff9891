#pragma once

#include "game/rounds/game_manager.h"
#include "playtest/player.h"

namespace playtest {

/// Plays the rounds mode as a contestant who knows most of the answers and watches an advertisement now and then.
class RoundsPlayer final : public Player {
 public:
  explicit RoundsPlayer(GameDefine::Mode mode) : mode(mode) {}

  // Chances from 0 to 1
  float knowsAnswer = 0.8f;
  float takesBonus = 0.5f;
  float takesMoneyOffer = 0.15f;
  /// Round three's deal, against its red drop.
  float takesDeal = 0.5f;
  /// At each look; low enough for a tutorial's page to play for a while.
  float turnsPage = 0.04f;

  Tap NextTap() override;
  bool IsInGame() const override { return game->IsIngame(); }
  Score CurrentScore() const override;
  bool NeedsVip() const override { return mode == GameDefine::Mode::iqVIP; }
  std::string ScreenName() const override;

 private:
  Tap TapOnScreenInFront();
  Tap TapOnStage();
  std::string StageName() const;
  bool Chance(float chance) { return random.Range(0.f, 1.f) < chance; }

  GameDefine::Mode mode;
  Ref<GameManager> game = GameManager::Ins();
};

}  // namespace playtest
