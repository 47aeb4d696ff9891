/*
 * Defines what the boot tells the rest of the game. Status and progress travel as typed messages
 * that listeners pick up by name, while game events go out through `GameEvents` with a name alone.
 */
#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/screens/messages.h"

namespace kivra {

struct EventMessage {
  std::string content;

  static void SendEvent(const std::string& messageName, std::string content) {
    Messages::Send(messageName, EventMessage{std::move(content)});
  }
  static void SendEvent(std::string content) { SendEvent({}, std::move(content)); }
};

struct ProgressMessage {
  std::string content;
  /// From 0 to 1.
  float progress = 0;

  static void SendEvent(const std::string& messageName, float progress, std::string content) {
    // The braces follow the order of the fields, content before progress, which is the reverse of
    // the parameters.
    Messages::Send(messageName, ProgressMessage{std::move(content), progress});
  }
  static void SendEvent(float progress, std::string content) { SendEvent({}, progress, std::move(content)); }
};

/// Sends a game event on request. An empty name sends nothing.
class GameEventTrigger final : public Component {
 public:
  std::string gameEvent;

  void Trigger() const { DoTrigger(gameEvent); }
  void Trigger(const std::string& name) const { DoTrigger(name); }
  static void DoTrigger(const std::string& name) {
    // The check sits in the static form because both `Trigger` overloads and the boot loader pass
    // through it.
    if (!name.empty()) GameEvents::Send(name);
  }
};

}  // namespace kivra
