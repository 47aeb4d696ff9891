#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/screens/showable.h"

namespace engine {

enum class Queued { No, Yes };

/// A dialog, toast or tooltip. Each instance is shown once, and destroyed when it has hidden.
class Popup : public Showable {
 public:
  Popup() { transition = Transition::Scale; }

  /// Seconds of unscaled time from the finish of the show, when this is read, to a hide.
  std::optional<float> autoHideAfter;

  /// A queued popup waits, inactive, until those before it have hidden. The popup asked for last is in front.
  void Show(Queued queued = Queued::Yes);
  /// One that has not been shown yet leaves the queue and is destroyed without any event.
  void Hide() override;

  void OnDestroy() override;

 private:
  friend class PopupQueue;

  void Appear();
  void FinishShow() override;
  void FinishHide() override;

  bool requested = false;
};

namespace Popups {

/// The template adds a `Popup` to its node, which is stretched over the screen before any hook runs.
void Register(std::string name, Template recipe);
void Register(std::string name, Template::Builder build);
bool IsRegistered(const std::string& name);

/// A fresh instance, named `name`, whose creation and enable hooks have run; nothing for an unknown name.
/// It is deactivated if it has to wait for its show.
Ref<Popup> Create(const std::string& name);
/// Creates and shows.
Ref<Popup> Show(const std::string& name, Queued queued = Queued::Yes);

/// The queued popup on show and those waiting behind it.
int QueueCount();
Signal<>& QueueChanged();

/// In the order of their shows, until their hides have finished.
std::vector<Ref<Popup>> Visible();
bool AnyVisible();
/// The latest visible popup of that name.
Ref<Popup> FindVisible(const std::string& name);
/// Starts to hide the visible ones. Those waiting then get their turn.
void HideAll();

/// The canvas that holds the popups and survives scene loads.
Node& Root();

}  // namespace Popups
}  // namespace engine
