#pragma once

#include <string>
#include <vector>

#include "engine/prelude.h"

// The replies of the promotion server and of the location service. Their keys match these names exactly.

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
    a("igp", igp)("_id", _id)("package", package)("gameGroupPackage", gameGroupPackage)("location", location);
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
    a("id", id)("package", package)("gameName", gameName)("gamePromotion", gamePromotion)("iosLink", iosLink);
    a("androidLink", androidLink)("video", video);
  }
};

/// Where the player is, by the location service. Only the country is used.
struct GeoData {
  std::string status, country, countryCode, region, regionName, city, zip, lat, lon, timezone, isp, org, query;

  void Fields(Archive& a) {
    a("status", status)("country", country)("countryCode", countryCode)("region", region)("regionName", regionName);
    a("city", city)("zip", zip)("lat", lat)("lon", lon)("timezone", timezone)("isp", isp)("org", org)("query", query);
  }
};
