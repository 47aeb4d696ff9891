#pragma once

#include "engine/prelude.h"
#include "game/shell/game_mode.h"

namespace Brevano {

class Ball;
class MoneyBoard;
class UICase;

/// The channel over which the components of the board-and-case mode talk without knowing each other.
class GameEventSO final : public Object {
 public:
  static Ref<GameEventSO> Ins() { return Service<GameEventSO>(); }

  Signal<GameMode> OnStartGame;
  /// With the money that went into the wallet.
  Signal<int> OnEndGame;
  /// Once for each ball.
  Signal<Ball&, MoneyBoard&> OnBallReached;
  /// A holder has arrived above the board.
  Signal<> OnBallAppear;
  Signal<Node&> OnBallReachGround;
  Signal<> OnShowCaseDone;
  Signal<> OnSwapCaseDone;
  Signal<UICase&> OnCaseSelected;
  // Whether the balls are green, and how many: for the main holder, and for the additional one.
  Signal<bool, int> OnBallCountChanged;
  Signal<bool, int> OnAdditionalBallCountChanged;
  Signal<> OnLightVibrate;
  Signal<> OnCaseOpenAnimationDone;
  Signal<> OnCaseCloseAnimationDone;
  Signal<> UseBoosterChooseCase;
  Signal<> UseBoosterHighestCase;
  /// The black fade that opens a game has cleared.
  Signal<> OnFirstTimePlayingStart;
  /// At a point of the world.
  Signal<Vec2> ShowTutorialHand;
  Signal<> HideTutorialHand;
  Signal<> OnBackToHome;
};

}  // namespace Brevano
