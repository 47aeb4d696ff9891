#pragma once

#include <string>

#include "core/observer_provider.h"
#include "core/singleton.h"

namespace kivra {

/// Takes the player to a place that the content describes as a row of game events.
class NavigationHandler final : public SingletonMono<NavigationHandler> {
 public:
  using Handler = ObserverProvider<NavigationHandler>::Handler;

  /// Hides the popups and sends the navigation's events, each after its delay in game time, or else a frame.
  /// An id that names nothing ends it with an error.
  Routine DoNavigate(int navigationId);

  /// With `notify` the handler is also called at once.
  void Subscribe(const std::string& scope, const Handler& handler, bool notify);
  void Unsubscribe(const std::string& scope, const Handler& handler) { provider.Unsubscribe(scope, handler); }
  void Notify(const Scopes& scopes = {}) { provider.Notify(*this, scopes); }

 private:
  ObserverProvider<NavigationHandler> provider;
};

}  // namespace kivra
