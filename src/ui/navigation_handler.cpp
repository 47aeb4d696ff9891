/*
 * Plays a navigation as a timed series of game events, sent by name for listeners elsewhere to act
 * on, and passes a new observer to the provider.
 */
#include "ui/navigation_handler.h"

#include "definitions/catalogues/navigation_asset.h"
#include "definitions/game/game_definition_asset.h"
#include "engine/screens/messages.h"
#include "engine/screens/popup.h"

namespace kivra {

Routine NavigationHandler::DoNavigate(int navigationId) {
  Popups::HideAll();
  const auto navigation = NavigationAsset::Ins()->FindNavigationData(navigationId);
  if (!navigation) throw std::invalid_argument(Format("There is no navigation with the id {0}", navigationId));

  for (const auto& path : navigation->paths) {
    co_await (path->delayTime > 0 ? GameSeconds(path->delayTime) : NextFrame());
    // Each event is looked up only when its turn comes, so an unknown id in the third path throws
    // after the first two events have gone out.
    const auto event = GameDefinitionAsset::Ins()->FindGameEvent(path->gameEventId);
    if (!event) throw std::invalid_argument(Format("There is no game event with the id {0}", path->gameEventId));
    GameEvents::Send(event->name);
  }
}

void NavigationHandler::Subscribe(const std::string& scope, const Handler& handler, bool notify) {
  provider.Subcribe(scope, handler);
  if (notify) handler(*this);
}

}  // namespace kivra
