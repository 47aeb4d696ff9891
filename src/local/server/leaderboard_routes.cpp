/*
 * Keeps leaderboards in an SQLite file and serves them over two route prefixes: GET actions read
 * ranked rows, POST actions decipher a payload and write. A reported score is stored once for each
 * of four time spans, under the period that the request's time lies in; a read picks one span and
 * period. Reads and reports seed the period first, so that counts and ranks include the made-up
 * players. Ranks are worked out in each query and never stored. Both handlers share one `Service`,
 * and malformed fields end a request with a `DataError`.
 */
#include "local/server/leaderboard_routes.h"

#include <cmath>
#include <memory>

#include "core/config/global_config.h"
#include "core/fake_name.h"
#include "core/xxtea.h"
#include "engine/storage/resources.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "local/server/database.h"
#include "local/server/local_server.h"

namespace local {
namespace {

// The closing slash matters: `ActionOf` cuts off exactly this length, and what is left is the bare
// action.
constexpr std::string_view kPath = "/leaderboard/";
constexpr int kRefused = 1;
/// The most rows one read answers with.
constexpr int kMostRows = 200;
// With these, a row of the most escaped characters takes some 13 KB, and a reply of the most rows under 3 MB: well
// within what the game's client takes.
constexpr std::size_t kLongestUserId = 128;
constexpr std::size_t kLongestMetadata = 2 << 10;
/// Only a request sent so near the server's own clock makes a period's made-up players, so that nobody can have a
/// board seeded for every day there ever was. A test that moves the game's calendar restarts the server.
constexpr double kNearDays = 2;
// Must match the number of spans below: `SpanField` takes 0 to 3, and `Report` writes a row for
// each. The values are also stored in the "span" column, so renumbering them would misread
// existing files.
constexpr int kTimeSpans = 4;
enum Span { kDaily = 0, kMonthly = 1, kWeekly = 2, kAllTime = 3 };

// The key of `scores` allows a player one row per board, span and period, and `Report` names the
// same four columns as its conflict target. The inserts give values by position, so they depend on
// the column order. A table that exists is left as it is, so a column added here does not reach an
// older file.
constexpr Database::Sql kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    "  board TEXT NOT NULL, span INTEGER NOT NULL, period TEXT NOT NULL, userId TEXT NOT NULL,"
    "  value REAL NOT NULL, metadata TEXT NOT NULL DEFAULT '', reached INTEGER NOT NULL,"
    "  PRIMARY KEY (board, span, period, userId));"
    "CREATE TABLE IF NOT EXISTS players (userId TEXT PRIMARY KEY, userName TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS seeded (board TEXT NOT NULL, span INTEGER NOT NULL, period TEXT NOT NULL,"
    "  PRIMARY KEY (board, span, period));"
    "CREATE TABLE IF NOT EXISTS games (gameId TEXT PRIMARY KEY, appId TEXT NOT NULL)";

// Once built, only the database changes, and it has its own lock; the other members are just read
// by the handlers.
struct Service {
  Service(const std::filesystem::path& file, LeaderboardSeed seed, std::string key)
      : database(file, kSchema), seed(std::move(seed)), key(std::move(key)), names(FakeName::NameList()) {}

  Database database;
  LeaderboardSeed seed;
  std::string key;
  std::vector<std::string> names;
};

// An empty field takes the fallback, but one that holds something other than a number is refused.
int NumberField(const Request& request, std::string_view name, int fallback = 0) {
  const std::string text = request.query.Find(name).value_or("");
  if (text.empty()) return fallback;
  const std::optional<int> number = Strings::ParseInt(text);
  if (!number) throw DataError(fmt::format("\"{}\" is no number", name));
  return *number;
}

// Scores arrive as text, like the rest of a payload. Zero is a score; a negative number is not.
double ScoreField(const Json& payload, std::string_view name) {
  const std::optional<double> number = Strings::ParseDouble(payload[name].IsString() ? payload[name].AsString() : "");
  if (!number || *number < 0) throw DataError(fmt::format("\"{}\" is no score", name));
  return *number;
}

std::string TwoDigits(int number) { return fmt::format("{:02}", number); }
std::string DayOf(DateTime day) {
  return fmt::format("{}-{}-{}", day.Year(), TwoDigits(day.Month()), TwoDigits(day.Day()));
}

/// The period of `span` that `time` lies in, or the one before it.
std::string PeriodOf(int span, DateTime time, bool last) {
  const DateTime day = time.Date();
  switch (span) {
    case kDaily: return DayOf(last ? day.AddDays(-1) : day);
    // With Sunday as day 0, Monday goes back (1 + 6) % 7 = 0 days and Sunday (0 + 6) % 7 = 6, so
    // Sunday closes its week.
    case kWeekly: {
      // Weeks begin on Mondays.
      const DateTime monday = day.AddDays(-((day.DayOfWeek() + 6) % 7));
      // `Seed` mixes the period's name but not the span into its scores, so the prefix also keeps
      // a week's made-up scores from repeating those of its Monday.
      return "week of " + DayOf(last ? monday.AddDays(-7) : monday);
    }
    case kMonthly: {
      // Going to the first of the month before stepping back avoids days that the shorter month
      // lacks. The year is read after the step: the month before 2024-01 is "2023-12".
      const DateTime first = DateTime(day.Year(), day.Month(), 1).AddMonths(last ? -1 : 0);
      return fmt::format("{}-{}", first.Year(), TwoDigits(first.Month()));
    }
    // `last` has no effect here: the period before all time is all time again.
    default: return "all time";
  }
}

int SpanField(const Request& request) {
  const int span = NumberField(request, "timeSpan", kAllTime);
  if (span < 0 || span >= kTimeSpans) throw DataError("\"timeSpan\" is out of range");
  return span;
}

// Only the colon is checked; a board need not be known beforehand.
std::string BoardField(const Request& request) {
  const std::string board = request.query.Find("id").value_or("");
  if (board.find(':') == board.npos) throw DataError("\"id\" is no \"gameId:localId\"");
  return board;
}

/// A number from the names of the board, the period and the row, the same on every run.
std::uint32_t Mix(std::string_view text) {
  // The product wraps at 32 bits, and the cast makes bytes above 127 count the same whether `char`
  // is signed or not. Another formula would change the scores of periods not yet seeded and the
  // names that go with the seeded ids.
  std::uint32_t hash = 2166136261u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

/// Scores fall from 2000 to about 20 over the seeded rows, whatever their number.
constexpr double kSeedSlope = 64;

/// A board that is seeded gets its made-up players when a period of it is first touched.
void Seed(Service& service, const std::string& board, int span, const std::string& period, const Request& request) {
  const auto seeded = std::ranges::find(service.seed.boards, board, &SeededBoard::id);
  if (seeded == service.seed.boards.end()) return;
  // Two days either way, 172800 seconds. Beyond that the board still works, just without made-up
  // players.
  if (std::abs(request.time.SecondsSince(request.serverTime)) > kNearDays * 24 * 3600) return;
  const DateTime time = request.time;
  // The mark and the rows are written together: if a row fails, the mark goes too, and the next
  // touch seeds again. Within a report this nests in the transaction of `Write`.
  service.database.Transaction([&] {
    // No changed row means that the mark was there already, so the period has its players.
    if (service.database.Execute("INSERT OR IGNORE INTO seeded VALUES (?, ?, ?)", {board, span, period}) == 0) return;
    for (int i = 0; i < seeded->rows; ++i) {
      const std::string userId = fmt::format("seed-{:05}", i);
      const std::uint32_t mix = Mix(fmt::format("{}/{}/{}", board, period, i));
      // Falling away from the top, so that a few practice scores climb into the middle.
      const double place = i + (mix % 100) / 100.0;
      // With 100 rows, place 0 gives 2000, place 50 gives 2000 * 0.93^32, about 196, and place 99
      // about 20. The random part of a place stays below 1, so no row scores higher than the one
      // before it.
      const double value = std::round(2000 * std::pow(0.93, place * kSeedSlope / seeded->rows));
      // Chosen by the id alone, so a made-up player has the same name on every board. Two ids may
      // share a name.
      const std::string& name = service.names.empty() ? userId : service.names[Mix(userId) % service.names.size()];
      service.database.Execute("INSERT OR IGNORE INTO players VALUES (?, ?)", {userId, name});
      // All rows of a seeding get the same `reached`, so equal scores among them are ranked by
      // user id.
      service.database.Execute("INSERT OR IGNORE INTO scores VALUES (?, ?, ?, ?, ?, '', ?)",
                               {board, span, period, userId, value, time.UnixMilliseconds()});
    }
  });
}

struct Board {
  std::string board;
  int span;
  std::string period;
};

// Seeding comes before the caller's queries, since both the ranks and the size of the board depend
// on it.
Board BoardOf(Service& service, const Request& request, bool last) {
  Board place{BoardField(request), SpanField(request), ""};
  place.period = PeriodOf(place.span, request.time, last);
  Seed(service, place.board, place.span, place.period, request);
  return place;
}

// The name is null when the LEFT JOIN finds no player for a score; the game gets a text all the
// same.
Json Row(const Json& row) {
  return Json::Map{{"userId", row["userId"]},
                   {"userName", row["userName"].IsNull() ? Json("") : row["userName"]},
                   {"value", row["value"]},
                   {"rank", row["rank"]},
                   {"metadata", row["metadata"]}};
}

Json Rows(const std::vector<Json>& rows) {
  Json::Array list;
  for (const Json& row : rows) list.push_back(Row(row));
  return list;
}

// Counts the whole period, not the rows of one reply. `Center` needs that to stop at the end of
// the board.
int Size(Service& service, const Board& place) {
  return service.database
      .QueryValue("SELECT COUNT(*) FROM scores WHERE board = ? AND span = ? AND period = ?",
                  {place.board, place.span, place.period})
      .AsInt();
}

// Equal scores go to whoever reached theirs first, then by user id, so no two rows share a rank
// and pages do not overlap while the board stays unchanged. The clamp also keeps out negative
// limits, which SQLite takes as no limit.
std::vector<Json> Ranked(Service& service, const Board& place, int fromRow, int maxRow) {
  return service.database.Query(
      "SELECT s.userId, p.userName, s.value, s.metadata,"
      "  ROW_NUMBER() OVER (ORDER BY s.value DESC, s.reached, s.userId) AS rank"
      " FROM scores s LEFT JOIN players p ON p.userId = s.userId"
      " WHERE s.board = ? AND s.span = ? AND s.period = ? ORDER BY rank LIMIT ? OFFSET ?",
      {place.board, place.span, place.period, std::clamp(maxRow, 0, kMostRows), std::max(fromRow, 0)});
}

// The user is picked outside the inner query, after the ranking. Inside it, the player would be
// the only row and always come first.
std::optional<Json> PlayerRow(Service& service, const Board& place, const std::string& userId) {
  return service.database.QueryRow(
      "SELECT * FROM (SELECT s.userId, p.userName, s.value, s.metadata,"
      "  ROW_NUMBER() OVER (ORDER BY s.value DESC, s.reached, s.userId) AS rank"
      " FROM scores s LEFT JOIN players p ON p.userId = s.userId"
      " WHERE s.board = ? AND s.span = ? AND s.period = ?) WHERE userId = ?",
      {place.board, place.span, place.period, userId});
}

// "playerScore" is left out when the user has no row in this period.
Json Reply(Service& service, const Board& place, const std::vector<Json>& rows, const std::string& userId) {
  Json::Map reply{{"code", 0}, {"scores", Rows(rows)}, {"maxRange", Size(service, place)}};
  if (const std::optional<Json> player = PlayerRow(service, place, userId)) reply["playerScore"] = Row(*player);
  return reply;
}

// 1 asks for the period before the current one; other numbers mean the current one.
bool IsLast(const Request& request) { return NumberField(request, "timeForm") == 1; }

Json Top(Service& service, const Request& request) {
  const Board place = BoardOf(service, request, IsLast(request));
  return Reply(service, place, Ranked(service, place, 0, NumberField(request, "maxRow")), request.Field("userId"));
}

Json More(Service& service, const Request& request) {
  const Board place = BoardOf(service, request, IsLast(request));
  return Reply(service, place, Ranked(service, place, NumberField(request, "fromRow"), NumberField(request, "maxRow")),
               request.Field("userId"));
}

/// The player's rows with those around them, or the top rows when the player has none.
Json Center(Service& service, const Request& request) {
  const Board place = BoardOf(service, request, IsLast(request));
  // `Ranked` clamps too, but the centring below needs the number of rows that will really be read.
  const int maxRow = std::clamp(NumberField(request, "maxRow"), 0, kMostRows);
  int fromRow = 0;
  if (const std::optional<Json> player = PlayerRow(service, place, request.Field("userId"))) {
    const int index = (*player)["rank"].AsInt() - 1;
    // Of 500 rows with `maxRow` 10, rank 250 has index 249 and starts at 244, which shows ranks
    // 245 to 254. Rank 498 would start at 492 and is held at 490, so the page stays full. A board
    // shorter than the page starts at 0.
    fromRow = std::max(0, std::min(index - maxRow / 2, Size(service, place) - maxRow));
  }
  return Reply(service, place, Ranked(service, place, fromRow, maxRow), request.Field("userId"));
}

// Reads the current period whatever "timeForm" says.
Json Scores(Service& service, const Request& request) {
  const Board place = BoardOf(service, request, false);
  return Reply(service, place, Ranked(service, place, NumberField(request, "fromRow"), NumberField(request, "maxRow")),
               "");
}

// Looks at the all-time scores only. The range is applied after the ranking, so rows keep their
// rank on the whole board, while "fromRow" counts within the range. "maxRange" is still the size
// of the whole board.
Json RangeScores(Service& service, const Request& request) {
  Board place{BoardField(request), kAllTime, PeriodOf(kAllTime, request.time, false)};
  Seed(service, place.board, place.span, place.period, request);
  // The bounds are whole numbers and both inclusive, but scores may have fractions: 10.5 is
  // outside 5 to 10.
  const std::optional<std::int64_t> low = Strings::ParseInt64(request.query.Find("minScore").value_or(""));
  const std::optional<std::int64_t> high = Strings::ParseInt64(request.query.Find("maxScore").value_or(""));
  if (!low || !high) throw DataError("\"minScore\" and \"maxScore\" must be numbers");
  const std::vector<Json> rows = service.database.Query(
      "SELECT * FROM (SELECT s.userId, p.userName, s.value, s.metadata,"
      "  ROW_NUMBER() OVER (ORDER BY s.value DESC, s.reached, s.userId) AS rank"
      " FROM scores s LEFT JOIN players p ON p.userId = s.userId"
      " WHERE s.board = ? AND s.span = ? AND s.period = ?)"
      " WHERE value >= ? AND value <= ? ORDER BY rank LIMIT ? OFFSET ?",
      {place.board, place.span, place.period, static_cast<double>(*low), static_cast<double>(*high),
       std::clamp(NumberField(request, "maxRow"), 0, kMostRows), std::max(NumberField(request, "fromRow"), 0)});
  return Json::Map{{"code", 0}, {"scores", Rows(rows)}, {"maxRange", Size(service, place)}};
}

// Writes

Json Payload(const Service& service, const Request& request) {
  if (request.form.Find("enc") != "1") throw DataError("\"enc\" must be 1");
  const std::optional<std::string> text =
      kivra::Xxtea::DecryptFromBase64(request.form.Find("data").value_or(""), service.key);
  if (!text) throw DataError("\"data\" is not enciphered with the game's key");
  Json payload = Json::Parse(*text);
  if (!payload.IsMap()) throw DataError("\"data\" is no object");
  // Numbers, flags and lists travel as text too, which is why "ids" and "data" are parsed a second
  // time where they are used.
  for (const auto& [name, value] : payload.AsMap()) {
    if (!value.IsString()) throw DataError(fmt::format("\"{}\" is no text", name));
  }
  return payload;
}

std::string Text(const Json& payload, std::string_view name) {
  return payload[name].IsString() ? payload[name].AsString() : "";
}

std::string Required(const Json& payload, std::string_view name) {
  std::string text = Text(payload, name);
  if (text.empty()) throw DataError(fmt::format("\"{}\" is missing", name));
  return text;
}

std::string UserIdOf(const Json& payload) {
  std::string userId = Required(payload, "userId");
  if (userId.size() > kLongestUserId) throw DataError("\"userId\" is too long");
  return userId;
}

/// Cutting it would leave no record that the game could read.
std::string Metadata(std::string metadata) {
  if (metadata.size() > kLongestMetadata) throw DataError("\"metadata\" is too long");
  return metadata;
}

/// "id", or the list under "ids".
std::vector<std::string> Boards(const Json& payload) {
  std::vector<std::string> boards;
  // "ids" wins over "id", and its text is itself a JSON array. An empty array gives no boards, so
  // nothing is written to any.
  if (payload.Find("ids")) {
    const Json ids = Json::Parse(Text(payload, "ids"));
    for (const Json& id : ids.AsArray()) boards.push_back(id.AsString());
  } else {
    boards.push_back(Required(payload, "id"));
  }
  // One malformed id refuses the whole list before the caller writes to a board.
  for (const std::string& board : boards) {
    if (board.find(':') == board.npos) throw DataError("A board id is no \"gameId:localId\"");
  }
  return boards;
}

void Report(Service& service, const Json& payload, const Request& request) {
  const std::string userId = UserIdOf(payload);
  const double score = ScoreField(payload, "score");
  const bool overrides = Text(payload, "override") == "true";
  const std::string metadata = Metadata(Text(payload, "metadata"));
  const DateTime time = request.time;
  for (const std::string& board : Boards(payload)) {
    // Periods follow the request's time, not the server's, so a score lands where a read with the
    // same time looks for it.
    for (int span = 0; span < kTimeSpans; ++span) {
      const std::string period = PeriodOf(span, time, false);
      Seed(service, board, span, period, request);
      // Gives a new player an entry without touching the name of a known one.
      service.database.Execute("INSERT OR IGNORE INTO players VALUES (?, '')", {userId});
      // An existing row changes only for a higher score or an override. With 120 stored, a report
      // of 100 changes nothing, but with "override" it becomes 100. An equal score keeps the old
      // `reached`, and so the player's place among ties. Metadata sent empty leaves the stored
      // one.
      service.database.Execute(
          "INSERT INTO scores VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (board, span, period, userId) DO UPDATE SET"
          "  value = excluded.value, reached = excluded.reached,"
          "  metadata = CASE WHEN excluded.metadata = '' THEN metadata ELSE excluded.metadata END"
          " WHERE ? OR excluded.value > value",
          {board, span, period, userId, score, metadata, time.UnixMilliseconds(), overrides});
    }
  }
}

// Names belong to the player, not to a board, so one change shows on all of them. A player without
// scores gets an entry too.
void SetName(Service& service, const std::string& userId, std::string_view userName) {
  service.database.Execute(
      "INSERT INTO players VALUES (?, ?) ON CONFLICT (userId) DO UPDATE SET userName = excluded.userName",
      {userId, Utf8::Cut(userName, kLongestLeaderboardName)});
}

void SetMetadata(Service& service, const Json& payload, std::string metadata) {
  const std::string userId = UserIdOf(payload);
  metadata = Metadata(std::move(metadata));
  for (const std::string& board : Boards(payload)) {
    // Neither span nor period is named, so the player's past periods on the board change as well.
    // Unlike in a report, an empty text replaces what is stored.
    service.database.Execute("UPDATE scores SET metadata = ? WHERE board = ? AND userId = ?",
                             {metadata, board, userId});
  }
}

void UpdateData(Service& service, const Json& payload) {
  const Json data = Json::Parse(Required(payload, "data"));
  if (!data.IsMap()) throw DataError("\"data\" is no object");
  // The name is written before the metadata is checked. If that check throws, the transaction in
  // `Write` takes the name back.
  SetName(service, UserIdOf(payload), data["userName"].IsString() ? data["userName"].AsString() : "");
  SetMetadata(service, payload, data["metadata"].IsString() ? data["metadata"].AsString() : "");
}

Json Write(Service& service, const Request& request, const std::string& action) {
  const Json payload = Payload(service, request);
  // A single statement that needs no transaction; registering a game again replaces its "appId".
  if (action == "register") {
    const std::string gameId = Required(payload, "gameId");
    service.database.Execute("INSERT OR REPLACE INTO games VALUES (?, ?)", {gameId, Text(payload, "appId")});
    return Json::Map{{"code", 0}, {"appId", Text(payload, "appId")}};
  }
  // A report on several boards counts on all of them or on none, since an exception from any step
  // undoes the earlier ones.
  service.database.Transaction([&] {
    if (action == "report-v3" || action == "reports-v3") {
      Report(service, payload, request);
    } else if (action == "update" || action == "update-datas") {
      UpdateData(service, payload);
    } else if (action == "update-meta" || action == "update-metas") {
      SetMetadata(service, payload, Text(payload, "metadata"));
    } else if (action == "update-name" || action == "update-names") {
      // Called for its checks alone: the request must name well-formed boards, though the name is
      // stored without them.
      Boards(payload);
      SetName(service, UserIdOf(payload), Text(payload, "userName"));
    } else {
      throw DataError(fmt::format("There is no action \"{}\"", action));
    }
  });
  return Json::Map{{"code", 0}};
}

Json Read(Service& service, const Request& request, const std::string& action) {
  if (action == "top") return Top(service, request);
  if (action == "center") return Center(service, request);
  if (action == "more") return More(service, request);
  if (action == "scores") return Scores(service, request);
  if (action == "range-scores") return RangeScores(service, request);
  // An unknown read is answered with a code, whereas an unknown write throws.
  return Json::Map{{"code", kRefused}, {"errorMessage", fmt::format("There is no read \"{}\"", action)}};
}

std::string ActionOf(const Request& request) { return request.path.substr(kPath.size()); }

}  // namespace

void AddLeaderboardRoutes(LocalServer& server, const std::filesystem::path& file) {
  LeaderboardSeed seed;
  Resources::Load("StandIns/LeaderboardServer", seed);
  AddLeaderboardRoutes(server, file, std::move(seed));
}

void AddLeaderboardRoutes(LocalServer& server, const std::filesystem::path& file, LeaderboardSeed seed) {
  // Both handlers hold the service, so the database stays open until the last of them is gone.
  const auto service = std::make_shared<Service>(file, std::move(seed), kivra::GlobalConfig::Require().leaderboardKey);
  server.RoutePrefix("GET", std::string(kPath), [service](const Request& request) {
    return Response::FromJson(Read(*service, request, ActionOf(request)));
  });
  server.RoutePrefix("POST", std::string(kPath), [service](const Request& request) {
    return Response::FromJson(Write(*service, request, ActionOf(request)));
  });
}

}  // namespace local
