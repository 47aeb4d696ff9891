/*
 * Turns game events into what the player would have done: a click, a change of tab or a scroll.
 * Listeners connect to `GameEvents` while enabled and match events by name, the same names that
 * `NavigationHandler::DoNavigate` sends. For a scroll, a focus item waits for its size to settle
 * and raises its own signal, which `NavigationScrollHandler` answers by gliding to it.
 */
#include "ui/navigation_listeners.h"

#include "core/extensions/scroll_rect_extensions.h"
#include "definitions/game/game_definition_asset.h"
#include "engine/screens/messages.h"
#include "engine/widgets/layout.h"
#include "ui/navigation_handler.h"
#include "ui/widgets/tab.h"

namespace {

constexpr float kGlideSeconds = 0.5f;

std::shared_ptr<kivra::GameEvent> FindEvent(kivra::NavigationPathId id) {
  return id > 0 ? kivra::GameDefinitionAsset::Require().FindGameEvent(id) : nullptr;
}

/// A node that fits its content has its size only once that stays the same from one frame to the next.
Routine WhenSettled(Ref<Node> node, Callback<> report) {
  // Heights of 40, 100 and 100 on successive frames wait twice and report at the third check.
  // Without a `SizeFitter` nothing is awaited, nor when the first rect equals a default `Rect`.
  if (node->Get<SizeFitter>()) {
    for (Rect last; std::exchange(last, node->LocalRect()) != node->LocalRect();) co_await NextFrame();
  }
  report();
}

}  // namespace

void BaseNavigationListener::BindByName() {
  // A `NavigationTabItem` on a node named "Shop" looks for "GoToTabShop". Without a match the id
  // keeps its value.
  const auto named = kivra::FindByName(kivra::GameDefinitionAsset::Require().events, PrefixName() + node->name);
  if (named) navigationPathId = named->id;
}

// The event is resolved here once, so a later change of `navigationPathId` does not alter what is
// listened to. With no event, enabling and disabling both do nothing.
void BaseNavigationListener::OnCreate() { gameEvent = FindEvent(navigationPathId); }

void BaseNavigationListener::OnEnable() {
  if (gameEvent) RegisterListener();
}

void BaseNavigationListener::OnDisable() {
  if (gameEvent) UnregisterListener();
}

void BaseNavigationListener::RegisterListener() {
  GameEvents::Named(gameEvent->name).Connect(this, &BaseNavigationListener::InvokeEvent);
}

void BaseNavigationListener::UnregisterListener() { GameEvents::Named(gameEvent->name).Disconnect(this); }

void NavigationButtonListener::InvokeEvent(const std::string&) {
  if (button) button->Click();
}

void NavigationButton::InvokeEvent(const std::string&) {
  if (button) button->onClick.Raise();
}

void NavigationTabItem::InvokeEvent(const std::string&) {
  if (tabItem) tabItem->InvokeClick();
}

void NavigationScrollFocusItem::InvokeEvent(const std::string&) {
  WhenSettled(node, {this, [this] { navigationEvent.Raise(*node); }});
}

void NavigationListener::OnCreate() {
  if (navigationPathId <= 0) return;
  const auto event = FindEvent(navigationPathId);
  // A positive id that finds no event blanks the name, and `OnMessage` then ignores every message.
  // With an id of 0 or less the name set beforehand stays.
  GameEvent = event ? event->name : "";
}

// Hears every event and compares names itself, so a change to `GameEvent` counts from the next
// message on.
void NavigationListener::OnEnable() { GameEvents::Any().Connect(this, &NavigationListener::OnMessage); }

void NavigationListener::OnDisable() {
  GameEvents::Any().Disconnect(this);
  // Whoever connects to this signal has to do so again after each disabling; `sceneEvent` keeps
  // its handlers.
  navigationEvent.Clear();
}

void NavigationListener::OnMessage(const std::string& message) {
  if (GameEvent.empty() || message != GameEvent) return;
  WhenSettled(node, {this, &NavigationListener::Report});
  OnNavigationEvent();
}

void NavigationListener::Report() {
  sceneEvent.Raise(*node);
  navigationEvent.Raise(*node);
}

void NavigationScrollHandler::OnFirstFrame() {
  if (!scrollRect) scrollRect = node->Get<ScrollView>();
  // Needs `scrollRect` to be resolved first. Children are gathered only this once, so one added
  // later has to be passed to `AddEvent`.
  if (!contentContainer) contentContainer = scrollRect->content;
  for (const Ref<Node>& child : contentContainer->Children()) AddEvent(*child);
}

void NavigationScrollHandler::AddEvent(const Node& child) {
  const auto item = child.Get<NavigationScrollFocusItem>();
  if (item) item->navigationEvent.Connect(this, &NavigationScrollHandler::DoAction);
}

void NavigationScrollHandler::DoAction(Node& item) {
  ScrollRectExtensions::SmoothScrollTo(*scrollRect, item, kGlideSeconds);
}

void UINavigationTrigger::OnCreate() {
  if (navigationButton) navigationButton->onClick.Connect(this, &UINavigationTrigger::OnClick);
}

void UINavigationTrigger::OnClick() {
  if (navigationId > 0) kivra::NavigationHandler::Ins()->DoNavigate(navigationId);
}
