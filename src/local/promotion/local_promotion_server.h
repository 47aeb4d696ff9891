#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prelude.h"

namespace local {

class LocalServer;

/// The maker's promotion service, as routes of the local server on an SQLite file: the selection of other games with
/// their pictures, the campaigns of each game by country, each promoted game's details and videos, the reported views,
/// and a location service. It starts with a "Global" campaign of three invented games.
class LocalPromotionServer {
 public:
  static constexpr std::string_view kLocationPath = "/location/json";
  static constexpr std::string_view kPicturePath = "/igp/pictures/";
  static constexpr std::string_view kVideoPath = "/promotion/videos/";
  static constexpr std::string_view kStorePath = "/store/";

  /// The page that stands in for the store page of one of the maker's games, whose store address is `storeUrl`; empty
  /// for any other address.
  static std::string StorePageOf(std::string_view storeUrl);

  /// `country` is what the location service answers.
  LocalPromotionServer(LocalServer& server, const std::filesystem::path& file, std::string country);

  /// The reported views, oldest first: maps of "package", "platform" and "country".
  std::vector<Json> Trackings() const;

 private:
  struct Routes;
  std::shared_ptr<Routes> routes;
};

/// The country of the user's locale by its English name, as the location service would name it.
std::string PlayerCountryName();

/// Adds the routes and provides the server for whoever steers it.
void AddPromotionRoutes(LocalServer& server, const std::filesystem::path& file);

}  // namespace local
