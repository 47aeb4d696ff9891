#pragma once

#include "engine/prelude.h"
#include "game/shell/game_mode.h"

namespace Brevano {

class Ball;
class MoneyBoard;
class UICase;

/// An event of the channel. Unlike a plain signal it keeps a handler as often as it is connected: connected twice, it
/// runs twice, and each disconnection takes one of those runs away. It raises as a signal does, over a snapshot, and
/// skips handlers whose owners are gone.
template <class... Args>
class ChannelEvent {
 public:
  using Handler = Callback<Args...>;

  ChannelEvent() = default;
  /// Handlers listen to one object, so a copy starts without any.
  ChannelEvent(const ChannelEvent&) {}
  ChannelEvent& operator=(const ChannelEvent&) { return *this; }

  void Connect(Handler handler) {
    if (!handler) return;
    std::erase_if(connections, [](const Connection& each) { return !each.handler; });
    // Each connection runs through a callback of its own, which the signal cannot take for one it already has.
    Handler run(handler.GetOwner(), [handler](Args... args) { handler(args...); });
    signal.Connect(run);
    connections.push_back({std::move(handler), std::move(run)});
  }
  template <class Target, class Function>
  void Connect(Target&& owner, Function function) {
    Connect(Handler(std::forward<Target>(owner), std::move(function)));
  }

  /// Takes away the latest connection of the handler. One that was never connected changes nothing.
  void Disconnect(const Handler& handler) {
    const auto latest = std::ranges::find(connections.rbegin(), connections.rend(), handler, &Connection::handler);
    if (latest == connections.rend()) return;
    signal.Disconnect(latest->run);
    connections.erase(std::next(latest).base());
  }
  template <class T, class Method>
  void Disconnect(T* target, Method method) {
    Disconnect(Handler(target, method));
  }
  /// Disconnects every handler of `owner`.
  void Disconnect(const Owner& owner) {
    signal.Disconnect(owner);
    std::erase_if(connections, [&](const Connection& each) { return each.handler.GetOwner() == owner; });
  }

  void Raise(Args... args) const { signal.Raise(args...); }

 private:
  struct Connection {
    Handler handler;
    Handler run;
  };

  Signal<Args...> signal;
  std::vector<Connection> connections;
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
