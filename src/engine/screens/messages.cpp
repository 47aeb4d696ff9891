/*
 * Keeps one signal per event name, made at its first use, and one for all events; `Send` raises
 * the first, then the second.
 */
#include "engine/screens/messages.h"

namespace engine::GameEvents {
namespace {

AppLocal<std::map<std::string, Signal<const std::string&>>> named;
AppLocal<Signal<const std::string&>> any;

}  // namespace

Signal<const std::string&>& Named(const std::string& name) { return (*named)[name]; }
Signal<const std::string&>& Any() { return *any; }

void Send(const std::string& name) {
  Named(name).Raise(name);
  Any().Raise(name);
}

}  // namespace engine::GameEvents
