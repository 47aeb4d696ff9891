#pragma once

#include "engine/prelude.h"

namespace kivra {

/// Ticks in its first frame and then every `interval` seconds of real time. Late ticks are not caught up.
class TickInterval final : public Component {
 public:
  using TickEvent = Signal<>;

  float interval = 1;
  TickEvent onTick;

  /// Starts a full interval from now, from any state. `Paused()` stays as it is.
  void Restart();
  void Pause();
  /// Goes on with the time that was left at `Pause`.
  void Resume();

  double NextTickTime() const { return nextTickTime; }
  double LastTickTime() const { return lastTickTime; }
  bool Paused() const { return paused; }
  double PausedTime() const { return pausedTime; }
  /// Seconds since the last tick or restart.
  float TimeEslaped() const { return static_cast<float>(Time::Real() - lastTickTime); }

  void OnCreate() override;
  void OnFrame() override;

 private:
  void BeginInterval();

  double nextTickTime = 0;
  double lastTickTime = 0;
  bool paused = false;
  double pausedTime = 0;
};

}  // namespace kivra
