/*
 * Compares real time with `nextTickTime` in each frame it runs, and plans the next tick from the
 * moment of the last.
 */
#include "core/tick_interval.h"

namespace kivra {

void TickInterval::Restart() {
  SetEnabled(true);
  BeginInterval();
}

void TickInterval::Pause() {
  if (paused) return;
  SetEnabled(false);
  paused = true;
  pausedTime = Time::Real();
}

void TickInterval::Resume() {
  if (!paused) return;
  SetEnabled(true);
  paused = false;
  // Due at 10.5, paused at 10.25 and resumed at 15.25, the tick moves to 15.5.
  nextTickTime += Time::Real() - pausedTime;
}

void TickInterval::OnCreate() { nextTickTime = lastTickTime = Time::Real(); }

void TickInterval::OnFrame() {
  if (nextTickTime > Time::Real()) return;
  onTick.Raise();
  BeginInterval();
}

void TickInterval::BeginInterval() {
  lastTickTime = Time::Real();
  nextTickTime = lastTickTime + interval;
}

}  // namespace kivra
