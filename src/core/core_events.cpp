/*
 * Passes game actions on to two signals and keeps the scale factor, which is 1 until it is set.
 */
#include "core/core_events.h"

namespace kivra {
namespace {

AppLocal<std::optional<float>> scaleFactor;

}  // namespace

void CoreEvents::DoAction(ActionData action, std::int64_t value) {
  onCountAction->Raise(action, value);
  // Listeners here don't receive the value, only the action.
  OnGameActionEvent->Raise(action);
}

float CoreEvents::ScaleFactor() { return scaleFactor->value_or(1); }

void CoreEvents::SetScaleFactor(float factor) { *scaleFactor = factor; }

}  // namespace kivra
