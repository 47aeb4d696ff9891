#pragma once

#include "engine/prelude.h"
#include "game/shell/game_mode.h"

namespace Brevano {

class Ball;
class MoneyBoard;
class UICase;

/// An event of the channel: a signal that runs a handler as often as it is connected.
template <class... Args>
class ChannelEvent : public Signal<Args...> {
 public:
  ChannelEvent() : Signal<Args...>(HandlerRepeats::Kept) {}
};

/// The channel over which the components of the board-and-case mode talk without knowing each other.
class GameEventSO final : public Object {
 public:
  static Ref<GameEventSO> Ins() { return Service<GameEventSO>(); }

  ChannelEvent<GameMode> OnStartGame;
  /// With the money that went into the wallet.
  ChannelEvent<int> OnEndGame;
  /// Once for each ball.
  ChannelEvent<Ball&, MoneyBoard&> OnBallReached;
  /// A holder has arrived above the board.
  ChannelEvent<> OnBallAppear;
  ChannelEvent<Node&> OnBallReachGround;
  ChannelEvent<> OnShowCaseDone;
  ChannelEvent<> OnSwapCaseDone;
  ChannelEvent<UICase&> OnCaseSelected;
  // Whether the balls are green, and how many: for the main holder, and for the additional one.
  ChannelEvent<bool, int> OnBallCountChanged;
  ChannelEvent<bool, int> OnAdditionalBallCountChanged;
  ChannelEvent<> OnLightVibrate;
  ChannelEvent<> OnCaseOpenAnimationDone;
  ChannelEvent<> OnCaseCloseAnimationDone;
  ChannelEvent<> UseBoosterChooseCase;
  ChannelEvent<> UseBoosterHighestCase;
  /// The black fade that opens a game has cleared.
  ChannelEvent<> OnFirstTimePlayingStart;
  /// At a point of the world.
  ChannelEvent<Vec2> ShowTutorialHand;
  ChannelEvent<> HideTutorialHand;
  ChannelEvent<> OnBackToHome;
};

}  // namespace Brevano
