#include "tracking/tracking_event.h"

#include "engine/text/strings.h"
#include "tracking/tracking_constants.h"

namespace kivra::tracking {

EventParameters TrackingHelper::ParseParameters(const EventPairs& parameters) {
  EventParameters parsed;
  for (std::size_t i = 1; i < parameters.size(); i += 2) {
    const Json& key = parameters[i - 1].json;
    const Json& value = parameters[i].json;
    if (value.IsNull()) continue;
    if (key.IsString()) {
      parsed[key.AsString()] = value;
    } else {
      Log::Error("The key of an event's parameter must be text, not {}", key.Dump());
    }
  }
  return parsed;
}

int TrackingHelper::HashOf(std::string_view name) { return static_cast<int>(std::hash<std::string_view>{}(name)); }

std::string TrackingHelper::TextOf(const Json& value) {
  switch (value.GetKind()) {
    case Json::Kind::Null: return {};
    case Json::Kind::Bool: return value.AsBool() ? "True" : "False";
    case Json::Kind::Double: return Strings::FromNumber(value.AsDouble());
    case Json::Kind::String: return value.AsString();
    default: return value.Dump();
  }
}

TrackingEvent::TrackingEvent(std::string name, EventType type, EventParameters contents)
    : Name(std::move(name)), NameCode(TrackingHelper::HashOf(Name)), Type(type), contents(std::move(contents)) {}

TrackingEvent TrackingEvent::Create(std::string name) { return Create(std::move(name), EventParameters()); }

TrackingEvent TrackingEvent::Create(std::string name, int value) {
  TrackingEvent event = Create(std::move(name));
  event.value = value;
  return event;
}

TrackingEvent TrackingEvent::Create(std::string name, const EventPairs& contents) {
  return Create(std::move(name), TrackingHelper::ParseParameters(contents));
}

TrackingEvent TrackingEvent::Create(std::string name, EventParameters contents) {
  return {std::move(name), EventType::Normal, std::move(contents)};
}

std::string TrackingEvent::ToString() const {
  std::string parameters;
  for (const auto& [key, content] : contents)
    parameters += fmt::format("({},{})|", key, TrackingHelper::TextOf(content));
  return fmt::format("<{}> {}", Name, parameters);
}

TrackingAdsEvent TrackingAdsEvent::CreateAds(std::string name, ads::AdsType adsType, AdsAction action,
                                             const std::string& adsNetwork, const std::string& placement,
                                             const EventPairs& extra) {
  EventParameters contents{{TrackingConstants::kAdNetwork, adsNetwork}, {TrackingConstants::kPlacement, placement}};
  for (const auto& [key, content] : TrackingHelper::ParseParameters(extra)) contents[key] = content;

  TrackingAdsEvent event(std::move(name), std::move(contents));
  event.AdsType = adsType;
  event.Action = action;
  event.AdsNetwork = adsNetwork;
  event.Placement = placement;
  return event;
}

}  // namespace kivra::tracking
