/*
 * Answers calls by name from a table of plain functions that take the database and the request.
 * The constructor binds the table's entries to this object's database, and `Call` looks the name
 * up inside the link, so that an unknown name fails like a cloud request. Deadlines are reckoned
 * in local time, stored as UTC milliseconds and answered as seconds left.
 */
#include "local/cloud/local_cloud_functions.h"

#include "engine/data/crypto.h"

namespace local {
namespace {

constexpr int kDaysInWeek = 7;
constexpr int kMonthsInYear = 12;
/// A season is a calendar month, and the first was January of this year.
constexpr int kFirstSeasonYear = 2025;
constexpr std::size_t kTokenBytes = 24;

/// Gives the local time that lies so many periods ahead.
using Period = DateTime (*)(int count);

DateTime InSeconds(int seconds) { return Calendar::Now().AddSeconds(seconds); }
// Counted from the day and not from the moment, so requests made at different hours of one day get
// the same deadline.
DateTime InDays(int days) { return Calendar::Today().AddDays(days); }
// Two weeks give 14 days. The product is formed as a double, so that a huge count cannot overflow
// an int.
DateTime InWeeks(int weeks) { return Calendar::Today().AddDays(static_cast<double>(weeks) * kDaysInWeek); }
DateTime InMonths(int months) { return Calendar::Today().AddMonths(months); }

// Negative once the deadline has passed; the row stays until its key is deleted.
double SecondsUntil(const Json& due) {
  return DateTime::FromUnixMilliseconds(due.AsInt64()).SecondsSince(Calendar::UtcNow());
}

/// Answers the seconds left.
double StoreDeadline(Database& database, const Json& key, const Json& id, DateTime deadline) {
  const Json due = Calendar::ToUtc(deadline).UnixMilliseconds();
  // Pushing the same key and id again moves the existing deadline, because the two form the
  // primary key.
  database.Execute("INSERT OR REPLACE INTO deadlines VALUES (?, ?, ?)", {key.AsString(), id.AsInt(), due});
  return SecondsUntil(due);
}

Json PushMany(Database& database, const Json& request, Period period) {
  const Json::Array& ids = request["ids"].AsArray();
  const Json::Array& values = request["values"].AsArray();
  // Checked before anything is stored, since the loop below indexes both lists by the length of
  // the first.
  if (ids.size() != values.size()) throw sdk::CloudError("\"ids\" and \"values\" differ in length");
  Json::Array reply;
  // One transaction holds the whole list, so that the deadlines are stored together.
  database.Transaction([&] {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const double seconds = StoreDeadline(database, request["key"], ids[i], period(values[i].AsInt()));
      reply.emplace_back(Json::Map{{"id", ids[i]}, {"seconds", seconds}});
    }
  });
  return reply;
}

Json PushOne(Database& database, const Json& request, DateTime deadline) {
  return Json::Map{{"seconds", StoreDeadline(database, request["key"], request["id"], deadline)}};
}

Json PushSeconds(Database& database, const Json& request) { return PushMany(database, request, InSeconds); }
Json PushDays(Database& database, const Json& request) { return PushMany(database, request, InDays); }
Json PushWeek(Database& database, const Json& request) {
  return PushOne(database, request, InWeeks(request["week"].AsInt()));
}
Json PushMonth(Database& database, const Json& request) {
  return PushOne(database, request, InMonths(request["month"].AsInt()));
}

Json GetDeadline(Database& database, const Json& request) {
  const Json due = database.QueryValue("SELECT due FROM deadlines WHERE key = ? AND id = ?",
                                       {request["key"].AsString(), request["id"].AsInt()});
  // An empty map means that no deadline was ever pushed or that it was deleted, which a caller can
  // tell from one that has passed: that one still has its seconds.
  return due.IsNull() ? Json::Map{} : Json::Map{{"seconds", SecondsUntil(due)}};
}

Json GetDeadlines(Database& database, const Json& request) {
  Json::Map reply;
  for (const Json& row : database.Query("SELECT id, due FROM deadlines WHERE key = ?", {request["key"].AsString()})) {
    // Map keys are text, so the deadline with id 7 is answered under "7".
    reply[std::to_string(row["id"].AsInt())] = SecondsUntil(row["due"]);
  }
  return reply;
}

Json DeleteDeadlines(Database& database, const Json& request) {
  database.Execute("DELETE FROM deadlines WHERE key = ?", {request["key"].AsString()});
  return Json::Map{};
}

Json GetArena(Database&, const Json&) {
  const DateTime now = Calendar::Now();
  // Going to the first of the month before adding one keeps the 31st from mattering, and December
  // leads to January of the next year.
  const DateTime nextSeason = DateTime(now.Year(), now.Month(), 1).AddMonths(1);
  // Months are counted from 1: March 2026 gives (2026 - 2025) * 12 + 3 = 15.
  return Json::Map{{"season", (now.Year() - kFirstSeasonYear) * kMonthsInYear + now.Month()},
                   {"seconds", nextSeason.SecondsSince(now)}};
}

/// Only the digest of an authorization code is stored, and never the token.
std::string CodeDigest(const Json& request) { return Crypto::ToHex(Crypto::Sha256(request["code"].AsString())); }

Json GetRefreshToken(Database& database, const Json& request) {
  if (request["code"].AsString().empty()) return Json::Map{{"result", 1}};
  // A code that was granted before is left as it is, yet the answer carries a new random token
  // each time.
  database.Execute("INSERT OR IGNORE INTO apple_grants VALUES (?)", {CodeDigest(request)});
  return Json::Map{{"result", 0}, {"refresh_token", Crypto::ToHex(Crypto::RandomBytes(kTokenBytes))}};
}

Json RevokeToken(Database& database, const Json& request) {
  // The number of deleted rows decides the result: revoking a granted code answers 0, and revoking
  // it again answers 1.
  const int revoked = database.Execute("DELETE FROM apple_grants WHERE code = ?", {CodeDigest(request)});
  return Json::Map{{"result", revoked > 0 ? 0 : 1}};
}

constexpr std::pair<const char*, Json (*)(Database&, const Json&)> kFunctions[] = {
    {"syncdate-pushseconds", PushSeconds}, {"syncdate-pushdays", PushDays}, {"syncdate-pushweek", PushWeek},
    {"syncdate-pushmonth", PushMonth},     {"syncdate-get", GetDeadline},   {"syncdate-gets", GetDeadlines},
    {"syncdate-delete", DeleteDeadlines},  {"arena-get", GetArena},         {"apple-getrefreshtoken", GetRefreshToken},
    {"apple-revoketoken", RevokeToken},
};

}  // namespace

LocalCloudFunctions::LocalCloudFunctions(const std::filesystem::path& file)
    : database(file,
               "CREATE TABLE IF NOT EXISTS deadlines ("
               "  key TEXT NOT NULL, id INTEGER NOT NULL, due INTEGER NOT NULL, PRIMARY KEY (key, id));"
               "CREATE TABLE IF NOT EXISTS apple_grants (code TEXT PRIMARY KEY)",
               Database::IfUnusable::WorkInMemory, CloudLink::kWaitForOthersMilliseconds) {
  for (const auto& [name, function] : kFunctions) {
    // The captured `this` ties the functions to this object's address, so it must not be moved or
    // copied. `Dump` makes the reply's data JSON text instead of a tree.
    Define(name, [this, function](const Json& request) -> Json { return function(database, request).Dump(); });
  }
}

Task<Json> LocalCloudFunctions::Call(std::string name, Json request) {
  // `Call` is no coroutine, so its parameters end when it returns: the references in this lambda
  // need `Send` to serve the request before its first wait.
  return link.Send(name, request, [&] {
    // A copy, so that the function stays whole even if it redefines its own name while it runs. An
    // unknown name yields an empty one.
    const Function function = functions.ValueOr(name);
    if (!function) throw sdk::CloudError("there is no such function");
    return function(request);
  });
}

}  // namespace local
