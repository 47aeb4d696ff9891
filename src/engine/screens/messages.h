#pragma once

#include <map>
#include <string>

#include "engine/base/services.h"
#include "engine/base/signal.h"

namespace engine {

/// Typed messages between parts that do not know each other, delivered inside `Send`. The empty name is a name too.
namespace Messages {

/// `Messages::Named<Progress>("Boot").Connect(this, &Bar::Show)`
template <class Message>
Signal<const Message&>& Named(const std::string& name) {
  struct Channels : std::map<std::string, Signal<const Message&>> {};
  return Service<Channels>()[name];
}

template <class Message>
void Send(const std::string& name, const Message& message) {
  Named<Message>(name).Raise(message);
}

}  // namespace Messages

/// Happenings that are no more than a case-sensitive name, which their handlers are given.
namespace GameEvents {

Signal<const std::string&>& Named(const std::string& name);
/// Raised for every event, after the handlers of its name.
Signal<const std::string&>& Any();
void Send(const std::string& name);

}  // namespace GameEvents
}  // namespace engine
