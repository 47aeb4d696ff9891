#pragma once

#include <string>

namespace local {

class LocalServer;

/// The country of a locale name such as "de_AT.UTF-8"; "US" when it names none.
std::string CountryOfLocale(const std::string& locale);
/// The country of the user's locale, which stands in for that of their network address. Always "US" in stepped mode.
std::string PlayerCountry();

/// Answers GET "/get/geo" with `{range, country}`.
void AddGeoRoute(LocalServer& server, std::string country = PlayerCountry());

}  // namespace local
