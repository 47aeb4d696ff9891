#pragma once

#include <string>
#include <vector>

#include "core/reply_fields.h"
#include "engine/prelude.h"

// The replies of the promotion server and of the location service. Their keys match these names exactly.

constexpr ReplyFields::Names kExactNames = ReplyFields::Names::Exact;

/// One campaign: the games that this game promotes in one country.
struct IGPConfig {
  /// Package ids of the promoted games.
  std::vector<std::string> igp;
  std::string _id;
  std::string package;
  std::string gameGroupPackage;
  /// The country it is for, as the location service names it, or "Global".
  std::string location;

  void Fields(Archive& a) {
    a("igp", igp);
    ReplyFields{a, kExactNames}("_id", _id)("package", package)("gameGroupPackage", gameGroupPackage);
    ReplyFields{a, kExactNames}("location", location);
  }
};

/// The server answers with a bare array, which is read as the one member of this.
struct IGPConfigArray {
  std::vector<IGPConfig> igConfigs;

  void Fields(Archive& a) { a("igConfigs", igConfigs); }
};

/// One promoted game.
struct IGP {
  std::string id;
  std::string package;
  std::string gameName;
  /// Its slogan.
  std::string gamePromotion;
  std::string iosLink;
  std::string androidLink;
  /// Absolute addresses, or ones that begin with "./" and lie on the promotion server.
  std::vector<std::string> video;

  void Fields(Archive& a) {
    ReplyFields{a, kExactNames}("id", id)("package", package)("gameName", gameName)("gamePromotion", gamePromotion);
    ReplyFields{a, kExactNames}("iosLink", iosLink)("androidLink", androidLink);
    a("video", video);
  }
};

/// Where the player is, by the location service. Only the country is used; the coordinates come as numbers.
struct GeoData {
  std::string status, country, countryCode, region, regionName, city, zip, lat, lon, timezone, isp, org, query;

  void Fields(Archive& a) {
    ReplyFields{a, kExactNames}("status", status)("country", country)("countryCode", countryCode)("region", region);
    ReplyFields{a, kExactNames}("regionName", regionName)("city", city)("zip", zip)("lat", lat)("lon", lon);
    ReplyFields{a, kExactNames}("timezone", timezone)("isp", isp)("org", org)("query", query);
  }
};
