/*
 * Answers a country lookup with the country of the environment's locale, fixed when the route is
 * added.
 */
#include "local/server/geo_route.h"

#include <cstdlib>

#include "engine/app/application.h"
#include "local/server/local_server.h"

namespace local {
namespace {

constexpr const char* kDefaultCountry = "US";
// The block of addresses that the caller's lies in: 127.0.0.0 to 127.255.255.255.
constexpr int kFirstAddress = 0x7F000000;
constexpr int kLastAddress = 0x7FFFFFFF;

}  // namespace

std::string CountryOfLocale(const std::string& locale) {
  const std::size_t underscore = locale.find('_');
  if (underscore == locale.npos) return kDefaultCountry;
  const std::string rest = locale.substr(underscore + 1);
  // "de_AT.UTF-8" leaves "AT.UTF-8", cut before the dot to "AT". "en_USA" leaves three capitals,
  // so the default stands in.
  const std::string country = rest.substr(0, rest.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  return country.size() == 2 ? country : kDefaultCountry;
}

std::string PlayerCountry() {
  if (Application::Current().Options().stepped) return kDefaultCountry;
  // The first variable that is set and not empty decides, even when it names no country: with
  // LC_ALL as "C" the answer is "US", whatever LANG says.
  for (const char* variable : {"LC_ALL", "LC_ADDRESS", "LANG"}) {
    if (const char* locale = std::getenv(variable); locale && *locale) return CountryOfLocale(locale);
  }
  return kDefaultCountry;
}

void AddGeoRoute(LocalServer& server, std::string country) {
  server.Route("GET", "/get/geo", [country = std::move(country)](const Request&) {
    return Response::FromJson(Json::Map{{"range", Json::Array{kFirstAddress, kLastAddress}}, {"country", country}});
  });
}

}  // namespace local
