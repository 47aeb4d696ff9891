#pragma once

#include <cstdint>

#include "core/action_data.h"
#include "engine/prelude.h"

namespace kivra {

/// The side of the core cycle that every layer may call. `CoreHandler`, in app/, connects the systems behind it.
class CoreEvents {
 public:
  using OnGameAction = Signal<const ActionData&>;
  using OnLogin = Signal<bool>;

  /// Lets the quests and the purchase triggers count the action, and then raises `OnGameActionEvent`.
  static void DoAction(ActionData action, std::int64_t value);
  /// The player has reached, or left, the place on screen that a location definition names.
  static void EnterLocation(int locationId) { onEnterLocation->Raise(locationId); }
  static void ExitLocation(int /*locationId*/) {}

  /// The share of the screen's resolution at which the game is drawn.
  static float ScaleFactor();
  static void SetScaleFactor(float factor);

  inline static AppLocal<OnGameAction> OnGameActionEvent;
  /// At the end of every login, with whether it began a new day.
  inline static AppLocal<OnLogin> OnLoginEvent;

  // For the systems that must hear first, in the order they are connected.
  inline static AppLocal<Signal<const ActionData&, std::int64_t>> onCountAction;
  inline static AppLocal<Signal<int>> onEnterLocation;
};

}  // namespace kivra
