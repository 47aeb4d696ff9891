#pragma once

#include "core/singleton.h"
#include "game/shell/game_define.h"

/// The first screen, with a button for each way of playing. Its node is active while no game runs; whoever ends a
/// game, or cannot start one, calls `WelcomeView::Ins()->node->SetActive(true)`.
class WelcomeView final : public kivra::SingletonMono<WelcomeView> {
 public:
  void Playiq85() { Play(GameDefine::Mode::iq85); }
  void Playiq110() { Play(GameDefine::Mode::iq115); }
  /// Anyone but a VIP gets the offer instead.
  void PlayiqVIP();
  /// Switches to the board-and-case mode behind a loading bar.
  void PlayBrevano();
  void OpenSettings();

  void OnCreate() override;

 private:
  void Play(GameDefine::Mode mode);
};
