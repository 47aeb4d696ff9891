/*
 * Gives widget tests a canvas under the scene root and one list of event names. Note appends to
 * that list whenever a signal is raised, AddButton uses it for clicks, and TakeEvents hands the
 * list over.
 */
#pragma once

#include "engine/render/canvas.h"
#include "engine/widgets/button.h"
#include "support/engine_test.h"

/// An empty canvas to put widgets on.
class WidgetTest : public EngineTest {
 protected:
  static constexpr Vec2 kMiddle{540, 960};

  void SetUp() override {
    EngineTest::SetUp();
    canvas = Canvas::Create(Scene::Root(), "Canvas", {SortingLayer::Views});
  }

  static Node& AddBox(Node& parent, std::string name, Vec2 size, Vec2 position = Vec2(0)) {
    return parent.AddChild(std::move(name)).SetSize(size).SetPosition(position);
  }

  /// Notes its name in `events` when it is clicked.
  Button& AddButton(Node& parent, std::string name, Vec2 position = Vec2(0)) {
    Button& button = AddBox(parent, name, {200, 120}, position).Add<Button>();
    Note(button.onClick, name);
    return button;
  }

  void Note(Signal<>& signal, std::string event) {
    signal.Connect(scope, [this, event] { events.push_back(event); });
  }

  using Events = std::vector<std::string>;
  // Empties the list too, so a call tells only what happened since the one before.
  Events TakeEvents() { return std::exchange(events, {}); }

  Ref<Node> canvas;
  Events events;
  Scope scope;
};
