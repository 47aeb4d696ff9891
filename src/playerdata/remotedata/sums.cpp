/*
 * Does the arithmetic for numbers that several devices add to, so that a device's change can be
 * put on top of the stored value instead of replacing it. A table of path patterns says which
 * leaves are such sums, and readings are checked against its bounds or the caller's. `SeenSums`
 * remembers the value last seen at each path, the baseline from which a change is measured. Writes
 * still under way wait there as expectations until `Settle` turns those that arrived into seen
 * values, or `Forget` drops them.
 */
#include "playerdata/remotedata/sums.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "playerdata/base_user_data.h"

namespace kivra::remotedata {
namespace {

// Each "*" stands for exactly one id. Currencies and stats may hold fractions; a fraction in any
// other row is rejected unless the caller's limits override `whole`.
constexpr std::array kSums{
    Sum{"Currencies.*", /*whole=*/false},
    Sum{"Stats.*", /*whole=*/false},
    Sum{"Items.*.Amount"},
    Sum{"ChestKeys.*.Amount"},
    Sum{"TotalPurchase"},
    Sum{"Stores.*.Packages.*.PurchaseCount", true, 0, /*renews=*/true},
    Sum{"Stores.*.Packages.*.Quantity", true, 0, /*renews=*/true},
    Sum{"Shops.*.ShopItems.*.Quantity", true, 0, /*renews=*/true},
    Sum{"QuestGroups.*.Quests.*.Progress", true, 0, /*renews=*/true},
    Sum{"QuestGroups.*.Point", true, 0, /*renews=*/true},
    Sum{"OnlineReward.DurationTime", true, 0, /*renews=*/true},
};

/// Whether `path` is `pattern` with an id for each "*".
bool Matches(std::string_view pattern, std::string_view path) {
  // Each pass strips one part from both sides: "Items.12.Amount" fits "Items.*.Amount", while
  // "Items.12" fails once its path runs out before the pattern. An empty name fits nothing, not
  // even "*".
  while (!pattern.empty()) {
    const std::size_t patternEnd = std::min(pattern.find('.'), pattern.size());
    const std::size_t pathEnd = std::min(path.find('.'), path.size());
    const std::string_view part = pattern.substr(0, patternEnd), name = path.substr(0, pathEnd);
    if (name.empty() || (part != "*" && part != name)) return false;
    pattern.remove_prefix(std::min(patternEnd + 1, pattern.size()));
    path.remove_prefix(std::min(pathEnd + 1, path.size()));
    if (pattern.empty() != path.empty()) return false;
  }
  return path.empty();
}

double Lowest(const Sum& sum, const SumLimits& limits) { return limits.lowest.value_or(sum.lowest); }
bool Whole(const Sum& sum, const SumLimits& limits) { return limits.whole.value_or(sum.whole); }

}  // namespace

std::span<const Sum> Sums() { return kSums; }

// The result points into the static table, so it stays valid and must not be freed; null means the
// path is no sum.
const Sum* FindSum(std::string_view path) {
  const auto found = std::ranges::find_if(kSums, [&](const Sum& sum) { return Matches(sum.path, path); });
  return found == kSums.end() ? nullptr : &*found;
}

SumReading ReadSum(const Sum& sum, const SumLimits& limits, std::optional<double> stored) {
  if (!stored) return SumReading::kMissing;
  const double value = *stored;
  // Finiteness is tested first because NaN would pass both the lower and the upper comparison.
  if (!std::isfinite(value) || value < Lowest(sum, limits)) return SumReading::kCannotBeRight;
  if (Whole(sum, limits) && value != std::floor(value)) return SumReading::kCannotBeRight;
  return value > limits.highest ? SumReading::kBeyondLimit : SumReading::kFits;
}

// Expects a value that `ReadSum` found `kCannotBeRight`: with the first two reasons ruled out,
// only a fraction is left.
std::string WhyWrong(const Sum& sum, const SumLimits& limits, double stored) {
  if (!std::isfinite(stored)) return fmt::format("{} is no number", stored);
  if (stored < Lowest(sum, limits)) return fmt::format("{} is below {}", stored, Lowest(sum, limits));
  return fmt::format("{} is no whole number", stored);
}

std::optional<std::int64_t> MarkIn(const Json& value) {
  if (!value.IsNumber()) return std::nullopt;
  const double number = value.AsDouble();
  if (!std::isfinite(number) || number != std::floor(number)) return std::nullopt;
  return value.AsInt64();
}

// Keeps the stored kind of number: beside an integer, 2.5 is written as 3, since `llround` rounds
// halves away from zero.
Json NumberLike(const Json& like, double value) {
  return like.GetKind() == Json::Kind::Integer ? Json(static_cast<std::int64_t>(std::llround(value))) : Json(value);
}

double NumberOr0(const Json& value) { return value.IsNumber() ? value.AsDouble() : 0; }

// Replays the step from `from` to `to` on top of `base`: with base 10, from 5 and to 7 the result
// is 12. Anything neither number nor map is taken from `to`, and only members present in `to`
// survive.
Json MovedOnFrom(const Json& base, const Json& to, const Json& from) {
  if (to.IsNumber()) return NumberLike(to, NumberOr0(base) + to.AsDouble() - NumberOr0(from));
  if (!to.IsMap()) return to;
  Json moved = to;
  for (auto& [name, member] : moved.AsMap()) member = MovedOnFrom(base[name], to[name], from[name]);
  return moved;
}

// With nothing kept, the change is counted from the value last seen, or is 0 if none was.
// Otherwise the kept change is added to what came since, unless it has landed. With mine 15, own
// 12, kept mine 12 and since 10, that is 3 + 12 - 10 = 5; where the kept value stands or arrived,
// `stored` replaces the 10.
double ThisDevicesChange(double mine, double stored, const std::optional<KeptSum>& kept, std::optional<double> seen) {
  using enum KeptSum::Case;
  if (!kept) return seen ? mine - *seen : 0;
  const double since = kept->own ? mine - *kept->own : 0;
  if (kept->what == kLanded) return since;
  return since + kept->mine - (kept->what == kStands || kept->what == kArrived ? stored : kept->since);
}

double AddChange(double stored, double change, double lowest, double highest) {
  const double sum = stored + change;
  if (sum <= lowest) return lowest;
  // The limit stops gains but takes nothing away: with a limit of 100, 95 + 10 gives 100, 120 + 10
  // stays 120, and 120 - 5 gives 115.
  if (change > 0 && sum > highest) return std::max(stored, highest);
  return sum;
}

SeenSums::SeenSums(BaseUserData& owner) : owner(owner) {}

std::optional<double> SeenSums::At(std::string_view path) const {
  const double* value = values.Find(std::string(path));
  return value ? std::optional(*value) : std::nullopt;
}

bool SeenSums::See(std::string_view path, double value) {
  const std::string key(path);
  // An unchanged value returns early, so that seeing it again does not mark the owner dirty.
  if (const double* held = values.Find(key); held && *held == value) return false;
  values[key] = value;
  Changed();
  return true;
}

void SeenSums::Transfer(Archive& a) {
  if (!a.IsReading()) {
    Json saved = Json::Map{{"values", Archive::Write(values)}, {"expected", Archive::Write(expected)}};
    a.Value(saved);
    return;
  }
  Json saved;
  a.Value(saved);
  if (!saved.IsMap()) return;
  ReadLeniently(saved["values"], values);
  ReadLeniently(saved["expected"], expected);
}

void SeenSums::Changed() {
  if (owner) owner->dirty = true;
}

void SeenSums::Expect(std::string_view id, std::string_view path, double value) {
  // `Settle` splits this key at its first space, so an id must not contain one.
  expected[fmt::format("{} {}", id, path)] = value;
  Changed();
}

void SeenSums::Forget(std::string_view id) {
  // The trailing space keeps "run#1" from also matching "run#12".
  const std::string start = fmt::format("{} ", id);
  std::vector<std::string> gone;
  for (const auto& [key, value] : expected) {
    if (key.starts_with(start)) gone.push_back(key);
  }
  for (const std::string& key : gone) expected.erase(key);
  if (!gone.empty()) Changed();
}

// Every expectation under `prefix` is removed, but only those whose write arrived update the seen
// values. An id reads "run#mark", and its write arrived if the higher of the run's noted and
// carried marks reaches its own: "a#3" arrived once a 5 is noted for "a".
void SeenSums::Settle(std::string_view prefix, const Json& noted, const Json& carried) {
  std::vector<std::string> settled;
  /// By path, the mark of the latest write seen to have arrived there.
  OrderedMap<std::string, std::int64_t> latest;
  for (const auto& [key, value] : expected) {
    const std::size_t space = key.find(' ');
    if (space == std::string::npos) continue;
    const std::string_view id = std::string_view(key).substr(0, space);
    const std::string path(std::string_view(key).substr(space + 1));
    if (!path.starts_with(prefix)) continue;
    settled.push_back(key);
    const std::size_t hash = id.rfind('#');
    std::int64_t mark = 0;
    bool arrived = false;
    if (hash != std::string_view::npos) {
      // A mark that does not read tells of no arrival.
      const std::string_view run = id.substr(0, hash);
      // An empty optional compares lower than any mark, so one readable side is enough.
      const std::optional<std::int64_t> runMark = std::max(MarkIn(noted[run]), MarkIn(carried[run]));
      const std::optional<std::int64_t> own = MarkIn(Json::TryParse(id.substr(hash + 1)).value_or(Json()));
      arrived = runMark && own && *runMark >= *own;
      mark = own.value_or(0);
    } else {
      // An earlier build noted each device's latest write by its id.
      arrived = noted.IsMap() && std::ranges::any_of(noted.AsMap(), [&](const auto& note) {
                  return note.second.IsString() && note.second.AsString() == id;
                });
    }
    if (!arrived) continue;
    // Entries need not come in order of their marks: if writes 9 and 10 both arrived, the value of
    // 10 wins either way.
    if (const std::int64_t* before = latest.Find(path); before && *before > mark) continue;
    latest[path] = mark;
    values[path] = value;
  }
  // Erased only now, because the loop above was still iterating over `expected`.
  for (const std::string& key : settled) expected.erase(key);
  if (!settled.empty()) Changed();
}

}  // namespace kivra::remotedata
