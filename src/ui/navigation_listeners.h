#pragma once

#include <memory>
#include <string>
#include <vector>

#include "definitions/typed_ids.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"

namespace kivra {
struct GameEvent;
class UITabItem;
}  // namespace kivra

/// Acts for the player when a navigation sends its game event. It listens only while it is enabled.
class BaseNavigationListener : public Component {
 public:
  /// The game event; 0 or less is none.
  kivra::NavigationPathId navigationPathId;

  const std::shared_ptr<kivra::GameEvent>& GameEvent() const { return gameEvent; }
  virtual std::string PrefixName() const { return {}; }
  /// For a scene's builder: takes the game event named `PrefixName()` and then the node's name, if there is one.
  void BindByName();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void RegisterListener();
  virtual void UnregisterListener();
  virtual void InvokeEvent(const std::string& message) = 0;

 private:
  std::shared_ptr<kivra::GameEvent> gameEvent;
};

/// Gives a button a whole click.
class NavigationButtonListener : public BaseNavigationListener {
 public:
  Ref<Button> button;

 protected:
  void InvokeEvent(const std::string& message) override;
};

/// Raises only a button's `onClick`.
class NavigationButton : public BaseNavigationListener {
 public:
  Ref<Button> button;

 protected:
  void InvokeEvent(const std::string& message) override;
};

class NavigationTabItem : public BaseNavigationListener {
 public:
  Ref<kivra::UITabItem> tabItem;

  std::string PrefixName() const override { return "GoToTab"; }

 protected:
  void InvokeEvent(const std::string& message) override;
};

/// Reports its node, once its size has settled, to be scrolled to.
class NavigationScrollFocusItem : public BaseNavigationListener {
 public:
  Signal<Node&> navigationEvent;

  std::string PrefixName() const override { return "Focus"; }

 protected:
  void InvokeEvent(const std::string& message) override;
};

/// Reports its node, once its size has settled, on a game event that is given by name or by id.
class NavigationListener : public Component {
 public:
  /// Replaced at creation when `navigationPathId` is positive.
  std::string GameEvent;
  kivra::NavigationPathId navigationPathId;

  /// For what the scene wires up for good; raised first.
  Signal<Node&> sceneEvent;
  /// Loses its handlers whenever the listener is disabled.
  Signal<Node&> navigationEvent;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// At once, without waiting for the report.
  virtual void OnNavigationEvent() {}

 private:
  void OnMessage(const std::string& message);
  void Report();
};

/// Glides a scroll view to whichever of its content's children a navigation focuses.
class NavigationScrollHandler : public Component {
 public:
  /// The one on this node unless it is set.
  Ref<ScrollView> scrollRect;
  /// The scroll view's content unless it is set.
  Ref<Node> contentContainer;

  /// Passes over a child that has no `NavigationScrollFocusItem`.
  void AddEvent(const Node& child);
  void DoAction(Node& item);

  void OnFirstFrame() override;
};

/// Starts a navigation when its button is clicked.
class UINavigationTrigger : public Component {
 public:
  /// 0 or less is none.
  kivra::NavigationId navigationId;
  Ref<Button> navigationButton;

  void OnClick();

  void OnCreate() override;
};
