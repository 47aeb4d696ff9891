/*
 * Turns the two signals of the connection watcher into showing and dismissing one notice; both are
 * connected once, at creation, and stay tied to this component.
 */
#include "game/shell/internet_handler.h"

#include "core/internet_connection_watcher.h"
#include "game/shell/dialogs/no_internet_popup.h"

using kivra::InternetConnectionWatcher;

void InternetHandler::OnCreate() {
  InternetConnectionWatcher::OnNoConnection->Connect(this, &InternetHandler::OnLoseConnection);
  InternetConnectionWatcher::OnHaveConnection->Connect(this, &InternetHandler::OnHaveConnection);
}

void InternetHandler::OnLoseConnection() { Brevano::NoInternetPopup::Show(); }

void InternetHandler::OnHaveConnection() { Brevano::NoInternetPopup::Dismiss(); }
