#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/reply_fields.h"
#include "engine/prelude.h"

struct GeoCountry {
  /// Unused, and a service may send addresses that are too large for these.
  std::vector<int> range;
  /// The country's code, such as "VN".
  std::string country;

  void Fields(Archive& a) { ReplyFields{a}("range", range)("country", country); }
};

class ApplicationHelper {
 public:
  /// The game service's GET of a path. Its client lives in a higher layer, so app/ sets this.
  inline static AppLocal<std::function<Task<std::optional<GeoCountry>>(const std::string& path)>> getFromGameService;

  /// Any failure is logged and gives nothing.
  static Task<std::optional<GeoCountry>> GetGeoCountry();
};
