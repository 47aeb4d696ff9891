/*
 * Serves the promotion of a few invented games: the selection, campaigns, details, pictures,
 * clips, a location answer and store pages. The constructor draws the pictures and then adds
 * routes whose handlers share one Routes object. Games and campaigns are read from the database
 * through Seeded, which fills it at the first such request, while trackings are written to it
 * directly. Pictures and clips are looked up in maps that no longer change once the routes exist,
 * so the server's threads read them without a lock.
 */
#include "local/promotion/local_promotion_server.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/render/bitmap.h"
#include "engine/storage/resources.h"
#include "local/server/database.h"
#include "local/server/geo_route.h"
#include "local/server/local_server.h"

namespace local {
namespace {

constexpr const char* kGamePackage = "com.kivras.zubo";
// The doubled slash counts: handlers cut exactly this many characters off the path to get the
// package.
constexpr std::string_view kCampaignPath = "/api//get-igp-gameGroup/";
constexpr std::string_view kDetailPath = "/api//get-igp-details/";
constexpr const char* kGameGroup = "kivras-casual";

/// An invented game of the maker's, with the colours of its pictures.
struct Game {
  // Becomes the end of the package name, the stem of the file names and the end of the store
  // page's path. StorePageOf accepts only a to z and 0 to 9 in it.
  const char* id;
  const char* name;
  const char* slogan;
  float stars;
  const char* top;
  const char* bottom;
  const char* shape;
  const char* light;
  /// What fills its pictures.
  enum class Shape { Bubble, Tile, Leaf } form;
};

// In a new database this order is also the order of the selection, since rows are inserted in turn
// and read by rowid.
constexpr Game kGames[] = {
    {"orbiloo", "Orbiloo Pop", "Pop the bubbles before they reach the sky!", 4.6f, "#1B1450", "#3A2A9C", "#4FD1FF",
     "#E6FBFF", Game::Shape::Bubble},
    {"tidewick", "Tidewick Tiles", "Slide the tiles and ride the tide.", 4.3f, "#0B3C5D", "#1A6E8E", "#F5A623",
     "#FFE58A", Game::Shape::Tile},
    {"mossmere", "Mossmere Meadows", "Grow a meadow, one leaf at a time.", 3.7f, "#123B22", "#2F7A3E", "#B6F26B",
     "#F4FFD9", Game::Shape::Leaf},
};

struct Campaign {
  const char* id;
  const char* location;
  // A JSON array of game ids, stored as text and parsed again by CampaignsOf.
  const char* games;
};

constexpr Campaign kCampaigns[] = {
    {"c-global", "Global", R"(["orbiloo", "tidewick", "mossmere"])"},
    {"c-united-states", "United States", R"(["tidewick", "orbiloo"])"},
};

// IF NOT EXISTS leaves the tables of an existing file as they are, so a column added here does not
// reach them. The text keys of `games` and `campaigns` leave SQLite's implicit rowid in place,
// which the queries sort by.
constexpr Database::Sql kSchema = R"(
CREATE TABLE IF NOT EXISTS games (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, slogan TEXT NOT NULL, stars REAL NOT NULL, selected INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS campaigns (
  id TEXT PRIMARY KEY, package TEXT NOT NULL, gameGroupPackage TEXT NOT NULL, location TEXT NOT NULL,
  games TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS trackings (
  rowid INTEGER PRIMARY KEY, time TEXT NOT NULL, package TEXT NOT NULL, platform TEXT NOT NULL, country TEXT NOT NULL);
)";

std::string PackageOf(std::string_view id) { return "com.kivras." + std::string(id); }

// Runs from top to bottom, since x1 and x2 are equal. `id` must be the name that the markup's fill
// refers to, here "sky".
std::string Gradient(const Game& game, std::string_view id) {
  return fmt::format(R"svg(<linearGradient id="{}" x1="0" y1="0" x2="0" y2="1">)svg"
                     R"svg(<stop offset="0" stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient>)svg",
                     id, game.top, game.bottom);
}

// Draws one shape of the game's form around (x, y). The fill refers to a gradient called "shape",
// which the surrounding document has to define. Tilts are worked out from the position rather than
// drawn at random, so a picture comes out the same at every start.
std::string Bubble(float x, float y, float r, const Game& game) {
  if (game.form == Game::Shape::Tile) {
    // The tilt runs from -15 to 14 degrees about the tile's centre: at (128, 136) the sum 264
    // leaves 24 after division by 30, which gives 9.
    return fmt::format(R"svg(<rect x="{0}" y="{1}" width="{2}" height="{2}" rx="{3}" fill="url(#shape)" )svg"
                       R"svg(transform="rotate({4} {5} {6})"/>)svg",
                       x - r, y - r, 2 * r, r * 0.3f, static_cast<int>(x + y) % 30 - 15, x, y);
  }
  if (game.form == Game::Shape::Leaf) {
    // Two curves, down the right side and back up the left. A quadratic curve goes only halfway to
    // its control point, so the leaf is 2r tall but r wide. At (128, 136) the tilt is 520 % 60 -
    // 30 = 10 degrees.
    return fmt::format(R"svg(<path d="M{0} {1} Q{2} {3} {0} {4} Q{5} {3} {0} {1} Z" fill="url(#shape)" )svg"
                       R"svg(transform="rotate({6} {0} {3})"/>)svg",
                       x, y - r, x + r, y, y + r, x - r, static_cast<int>(x * 3 + y) % 60 - 30);
  }
  // The second circle is a small highlight up and to the left, where the "shape" gradient has its
  // light centre too.
  return fmt::format(R"svg(<circle cx="{0}" cy="{1}" r="{2}" fill="url(#shape)"/>)svg"
                     R"svg(<circle cx="{3}" cy="{4}" r="{5}" fill="{6}" fill-opacity="0.7"/>)svg",
                     x, y, r, x - r * 0.35f, y - r * 0.35f, r * 0.25f, game.light);
}

/// The large picture of a selection card: the game's sky, and its shapes.
std::string ImageMarkup(const Game& game) {
  std::string shapes;
  for (int i = 0; i < 11; ++i) {
    // The strides scatter the shapes without a random source. For i = 4, 628 % 600 gives x = 68,
    // 388 % 280 gives y = 158 and 52 % 34 gives a radius of 36.
    const float x = 40 + static_cast<float>(i * 157 % 600);
    const float y = 50 + static_cast<float>(i * 97 % 280);
    shapes += Bubble(x, y, 18 + static_cast<float>(i * 13 % 34), game);
  }
  // SVG paints in document order: sky, glow, shapes, and last the translucent wave, which
  // therefore tints the shapes near the bottom. The "T" mirrors the first curve, so the wave rises
  // on the left and dips on the right.
  return fmt::format(
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" viewBox="0 0 640 360"><defs>{0})svg"
      R"svg(<radialGradient id="shape" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="{2}"/>)svg"
      R"svg(<stop offset="1" stop-color="{1}"/></radialGradient>)svg"
      R"svg(<radialGradient id="glow"><stop offset="0" stop-color="{2}" stop-opacity="0.55"/>)svg"
      R"svg(<stop offset="1" stop-color="{2}" stop-opacity="0"/></radialGradient></defs>)svg"
      R"svg(<rect width="640" height="360" fill="url(#sky)"/><circle cx="320" cy="200" r="220" fill="url(#glow)"/>{3})svg"
      R"svg(<path d="M0 300 Q160 250 320 300 T640 300 V360 H0 Z" fill="{1}" fill-opacity="0.45"/></svg>)svg",
      Gradient(game, "sky"), game.shape, game.light, shapes);
}

/// The icon: one large shape on a rounded tile.
std::string IconMarkup(const Game& game) {
  return fmt::format(
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256"><defs>{0})svg"
      R"svg(<radialGradient id="shape" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="{2}"/>)svg"
      R"svg(<stop offset="1" stop-color="{1}"/></radialGradient></defs>)svg"
      R"svg(<rect x="4" y="4" width="248" height="248" rx="56" fill="url(#sky)" stroke="{2}" stroke-width="6"/>)svg"
      R"svg({3}{4}</svg>)svg",
      Gradient(game, "sky"), game.shape, game.light, Bubble(128, 136, 70, game), Bubble(190, 70, 24, game));
}

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// The location service names countries in English.
constexpr std::pair<std::string_view, std::string_view> kNames[] = {
    {"US", "United States"}, {"GB", "United Kingdom"}, {"DE", "Germany"},    {"FR", "France"},
    {"AT", "Austria"},       {"VN", "Vietnam"},        {"NZ", "New Zealand"}};

Response NotFound() { return Response::FromText("Not found", 404); }

// Goes through fmt::format, so a literal brace, as in a style sheet, would have to be doubled.
constexpr const char* kStorePage = R"(<!doctype html>
<title>{0}</title>
<body style="max-width: 36em; margin: 4em auto; font: 20px/1.5 sans-serif; background: #1B1450; color: #E4E7FF">
<h1 style="color: #FFE58A">{0}</h1>
<p>{1}</p>
<p>Test store page: the game is serving it from this computer. Nothing is installed and no money is charged.</p>
)";

}  // namespace

struct LocalPromotionServer::Routes {
  Routes(const std::filesystem::path& file, std::string country)
      : database(file, kSchema), country(std::move(country)) {}

  Database database;
  /// The games and campaigns are put in with the first request that reads them, on the server's threads, which may
  /// wait while another process holds the file.
  std::once_flag seeded;
  const std::string country;
  /// By file name, made once at the start and then only read.
  std::map<std::string, std::string, std::less<>> pictures;
  // By file name, only the clips found among the resources. The map holds paths, and the bytes are
  // read at each request, whereas pictures stay in memory.
  std::map<std::string, std::filesystem::path, std::less<>> videos;

  // Whatever reads games or campaigns must come through here. Requests that arrive together wait
  // for the one that seeds; if seeding throws, call_once leaves the flag unset and the next
  // request tries again.
  Database& Seeded() {
    std::call_once(seeded, [this] { Seed(); });
    return database;
  }

  void Seed() {
    database.Transaction([&] {
      for (const Game& game : kGames) {
        // A row whose id exists is left alone, so restarts add no duplicates and edits made in the
        // file survive. For the same reason, a changed text in kGames does not reach a database
        // that already has that game. The final 1 is `selected`.
        database.Execute("INSERT OR IGNORE INTO games VALUES (?, ?, ?, ?, 1)",
                         {game.id, game.name, game.slogan, game.stars});
      }
      for (const Campaign& campaign : kCampaigns) {
        database.Execute("INSERT OR IGNORE INTO campaigns VALUES (?, ?, ?, ?, ?)",
                         {campaign.id, kGamePackage, kGameGroup, campaign.location, campaign.games});
      }
    });
  }

  void MakePictures() {
    for (const Game& game : kGames) {
      // The endings must match those that Selection puts into its links: "orbiloo_img.png" and
      // "orbiloo_ic.png".
      pictures[fmt::format("{}_img.png", game.id)] = Bitmap::RasteriseSvg(ImageMarkup(game)).EncodePng();
      pictures[fmt::format("{}_ic.png", game.id)] = Bitmap::RasteriseSvg(IconMarkup(game)).EncodePng();
      const std::string clip = fmt::format("{}.mp4", game.id);
      if (const auto found = Resources::Find("promotion/" + clip)) videos[clip] = *found;
    }
  }

  Json Selection() {
    Json::Array games;
    // Setting `selected` to 0 in the file takes a game out of this list only; its details and
    // store page are still found.
    for (const Json& row : Seeded().Query("SELECT id, name, stars FROM games WHERE selected = 1 ORDER BY rowid")) {
      const std::string id = row["id"].AsString();
      // The shared beginning of both picture links; the endings are added below.
      const std::string pictures = fmt::format("{}{}{}", LocalServer::kUrl, kPicturePath, id);
      games.push_back(Json::Map{{"id", id},
                                {"name", row["name"]},
                                {"excludes", ""},
                                {"show", true},
                                {"identifier", PackageOf(id)},
                                {"iosAppId", ""},
                                {"iconUrl", pictures + "_ic.png"},
                                {"imageUrl", pictures + "_img.png"},
                                {"iosRankPoint", row["stars"]},
                                {"androidRankPoint", row["stars"]},
                                {"policyLink", fmt::format("{}/privacy/{}", LocalServer::kUrl, id)}});
    }
    return Json::Map{{"result", 0}, {"data", std::move(games)}};
  }

  // Turns the stored ids into packages, so ["tidewick", "orbiloo"] is sent as
  // "com.kivras.tidewick" and "com.kivras.orbiloo". A package without campaigns gets an empty
  // array, not a 404.
  Json CampaignsOf(std::string_view package) {
    Json::Array campaigns;
    for (const Json& row : Seeded().Query("SELECT * FROM campaigns WHERE package = ? ORDER BY rowid", {package})) {
      Json::Array igp;
      const Json games = Json::Parse(row["games"].AsString());
      for (const Json& id : games.AsArray()) igp.push_back(PackageOf(id.AsString()));
      campaigns.push_back(Json::Map{{"igp", std::move(igp)},
                                    {"_id", row["id"]},
                                    {"package", row["package"]},
                                    {"gameGroupPackage", row["gameGroupPackage"]},
                                    {"location", row["location"]}});
    }
    return campaigns;
  }

  Response Details(std::string_view package) {
    const std::string_view prefix = "com.kivras.";
    if (!package.starts_with(prefix)) return NotFound();
    // Undoes PackageOf: "com.kivras.orbiloo" becomes "orbiloo", the key of the table.
    const std::string id(package.substr(prefix.size()));
    const std::optional<Json> row = Seeded().QueryRow("SELECT * FROM games WHERE id = ?", {id});
    if (!row) return NotFound();
    // The pictures in Selection have full addresses, but the video is a path with a dot in front,
    // without the host.
    return Response::FromJson(Json::Map{{"id", id},
                                        {"package", PackageOf(id)},
                                        {"gameName", (*row)["name"]},
                                        {"gamePromotion", (*row)["slogan"]},
                                        {"iosLink", "itms-apps://apps.apple.com/app/" + id},
                                        {"androidLink", "market://details?id=" + PackageOf(id)},
                                        {"video", Json::Array{fmt::format(".{}{}.mp4", kVideoPath, id)}}});
  }

  Response Track(const Request& request) {
    const auto field = [&](std::string_view name) {
      const std::optional<std::string> value = request.form.Find(name);
      // A missing field and an empty one are treated alike. The throw comes while the arguments of
      // Execute are being built, so nothing is inserted.
      if (!value || value->empty()) throw DataError(Format("The form has no {0}", name));
      return *value;
    };
    // Uses the database directly, as a tracking needs none of the seeded rows. The rowid is left
    // out, and SQLite assigns it.
    database.Execute("INSERT INTO trackings (time, package, platform, country) VALUES (?, ?, ?, ?)",
                     {request.time, field("package"), field("platform"), field("country")});
    return Response::FromJson(Json::Map{{"result", 0}});
  }

  /// In the shape of a real location service, coordinates as numbers. A loopback address is nowhere in particular.
  Response Location() const {
    return Response::FromJson(Json::Map{{"status", "success"},
                                        {"country", country},
                                        {"countryCode", country},
                                        {"region", ""},
                                        {"regionName", ""},
                                        {"city", ""},
                                        {"zip", ""},
                                        {"lat", 0.0},
                                        {"lon", 0.0},
                                        {"timezone", "UTC"},
                                        {"isp", "Loopback"},
                                        {"org", "Loopback"},
                                        {"query", "127.0.0.1"}});
  }

  Response StorePage(std::string_view id) {
    const std::optional<Json> row = Seeded().QueryRow("SELECT name, slogan FROM games WHERE id = ?", {id});
    if (!row) return NotFound();
    return {.contentType = "text/html",
            .body = fmt::format(kStorePage, (*row)["name"].AsString(), (*row)["slogan"].AsString())};
  }

  Response Picture(std::string_view name) const {
    // The map's std::less<> lets it be searched with a string_view, without making a string first.
    const auto found = pictures.find(name);
    if (found == pictures.end()) return NotFound();
    return {.contentType = "image/png", .body = found->second};
  }

  Response Video(std::string_view name) const {
    // The name has to be a key of the map; the request's own text is never used as a path on the
    // disk.
    const auto found = videos.find(name);
    if (found == videos.end()) return NotFound();
    return {.contentType = "video/mp4", .body = ReadFile(found->second)};
  }
};

LocalPromotionServer::LocalPromotionServer(LocalServer& server, const std::filesystem::path& file, std::string country)
    : routes(std::make_shared<Routes>(file, std::move(country))) {
  // Must come before the routes: from the first one on, the server's threads may read both maps.
  routes->MakePictures();
  const auto after = [](const Request& request, std::string_view prefix) {
    // Relies on the route having matched the prefix, as substr throws when the path is shorter.
    // The view points into the request and must not outlive it.
    return std::string_view(request.path).substr(prefix.size());
  };
  server.Route("GET", "/igp/game-selections",
               [routes = routes](const Request&) { return Response::FromJson(routes->Selection()); });
  server.RoutePrefix("GET", std::string(kPicturePath), [routes = routes, after](const Request& request) {
    return routes->Picture(after(request, kPicturePath));
  });
  server.RoutePrefix("GET", std::string(kCampaignPath), [routes = routes, after](const Request& request) {
    return Response::FromJson(routes->CampaignsOf(after(request, kCampaignPath)));
  });
  server.RoutePrefix("GET", std::string(kDetailPath), [routes = routes, after](const Request& request) {
    return routes->Details(after(request, kDetailPath));
  });
  server.Route("POST", "/api//tracking-igp",
               [routes = routes](const Request& request) { return routes->Track(request); });
  server.Route("GET", std::string(kLocationPath), [routes = routes](const Request&) { return routes->Location(); });
  server.RoutePrefix("GET", std::string(kVideoPath), [routes = routes, after](const Request& request) {
    return routes->Video(after(request, kVideoPath));
  });
  server.RoutePrefix("GET", std::string(kStorePath), [routes = routes, after](const Request& request) {
    return routes->StorePage(after(request, kStorePath));
  });
  server.MakePublic(std::string(kStorePath));
}

std::string LocalPromotionServer::StorePageOf(std::string_view storeUrl) {
  // "market://details?id=com.kivras.ID" and "itms-apps://apps.apple.com/app/ID" both end with the game.
  std::string_view id = storeUrl.substr(storeUrl.find_last_of("=/") + 1);
  if (id.starts_with("com.kivras.")) id.remove_prefix(std::string_view("com.kivras.").size());
  const auto isIdLetter = [](char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= '0' && letter <= '9');
  };
  if (id.empty() || !std::ranges::all_of(id, isIdLetter)) return {};
  return fmt::format("{}{}{}", LocalServer::kUrl, kStorePath, id);
}

// Oldest first, and without the time that each row also holds.
std::vector<Json> LocalPromotionServer::Trackings() const {
  return routes->database.Query("SELECT package, platform, country FROM trackings ORDER BY rowid");
}

// "DE" gives "Germany", while a code that is not in the table, such as "JP", is returned
// unchanged. The campaigns' locations use the same English spelling.
std::string PlayerCountryName() {
  const std::string code = PlayerCountry();
  for (const auto& [each, name] : kNames) {
    if (each == code) return std::string(name);
  }
  return code;
}

void AddPromotionRoutes(LocalServer& server, const std::filesystem::path& file) {
  // The country is worked out once, here, so a later change of the player's country does not alter
  // the location answer.
  Provide<LocalPromotionServer>(std::make_shared<LocalPromotionServer>(server, file, PlayerCountryName()));
}

}  // namespace local
