#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "playerdata/rest/web_request_builder.h"
#include "tracking/ads_records.h"

namespace kivra::tracking {

enum class EventType { Normal, Ads };
enum class AdsAction { None, Loaded, LoadFailed, Show, RewardReceived, Click, Canceled, NoFill };

/// Texts, numbers and flags in the order they were added. Prices are decimal text, enumerations their names.
using EventParameters = Json::Map;
/// Keys and values in turn: `{"round", 2, "golden", true}`. A null or absent value drops its key.
using EventPairs = RequestPairs;

namespace TrackingHelper {

/// A key that is not text is logged and skipped, and a last key without a value is ignored.
EventParameters ParseParameters(const EventPairs& parameters);
/// The key under which an event's or parameter's name is looked up.
int HashOf(std::string_view name);
/// How SDKs and logs get a value: flags are "True" and "False", and null is empty.
std::string TextOf(const Json& value);

}  // namespace TrackingHelper

class TrackingEvent {
 public:
  static TrackingEvent Create(std::string name);
  static TrackingEvent Create(std::string name, int value);
  static TrackingEvent Create(std::string name, const EventPairs& contents);
  static TrackingEvent Create(std::string name, EventParameters contents);

  TrackingEvent(const TrackingEvent&) = default;
  TrackingEvent(TrackingEvent&&) = default;
  TrackingEvent& operator=(const TrackingEvent&) = default;
  TrackingEvent& operator=(TrackingEvent&&) = default;
  virtual ~TrackingEvent() = default;

  std::string Name;
  int NameCode;
  EventType Type;
  /// The cloud backend gets this in place of `contents`.
  std::optional<int> value;
  EventParameters contents;

  virtual std::string ToString() const;

 protected:
  TrackingEvent(std::string name, EventType type, EventParameters contents);
};

/// A moment in the life of an advertisement.
class TrackingAdsEvent final : public TrackingEvent {
 public:
  static TrackingAdsEvent CreateAds(std::string name, ads::AdsType adsType, AdsAction action,
                                    const std::string& adsNetwork, const std::string& placement,
                                    const EventPairs& extra = {});

  ads::AdsType AdsType = ads::AdsType::BANNER;
  AdsAction Action = AdsAction::None;
  std::string AdsNetwork;
  std::string Placement;

 private:
  TrackingAdsEvent(std::string name, EventParameters contents)
      : TrackingEvent(std::move(name), EventType::Ads, std::move(contents)) {}
};

}  // namespace kivra::tracking
