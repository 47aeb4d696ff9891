#include "tracking/offerwall/zivodu_redaz_utility.h"

#include "engine/text/strings.h"
#include "tracking/tracking_event.h"

std::string ZivoduRedazUtility::ToQueryString(const Json::Map& parameters) {
  std::vector<std::string> pairs;
  for (const auto& [key, value] : parameters) {
    const std::string text = kivra::tracking::TrackingHelper::TextOf(value);
    pairs.push_back(Strings::PercentEncode(key) + "=" + Strings::PercentEncode(text));
  }
  return Strings::Join(pairs, "&");
}
