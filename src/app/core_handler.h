#pragma once

#include "core/core_events.h"
#include "core/singleton.h"
#include "definitions/records.h"

namespace kivra {

class Currency;
class Shop;

/// Keeps the player's data moving: the half-second tick, a login at the start and at each change of day, and the game
/// actions. Every fan-out is a list of plain calls, in the order in which they must happen.
class CoreHandler final : public SingletonMono<CoreHandler>, public CoreEvents {
 public:
  /// Subscribes to the player's data. Later calls do nothing.
  void Init();
  /// Starts a login, or joins the one in flight.
  Task<> DoLogin();

  void OnCreate() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;

 private:
  void OnTick();
  void CountAction(const ActionData& action, std::int64_t value);
  void OnCurrencyUsed(Currency& currency);
  void OnCurrencyAdded(Currency& currency);

  Task<> RunLogin();
  void UpdateLogin(bool newDay);
  void ArmNextDayTimer();
  Routine LogInAfter(double seconds);

  Records<Currency> growableCurrencies;
  Records<Shop> refreshableShops;
  Task<> login;
  Routine nextDayLoginDT;
  bool initialized = false;
  bool hasLoggedIn = false;
};

}  // namespace kivra
