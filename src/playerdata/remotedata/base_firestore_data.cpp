#include "playerdata/remotedata/base_firestore_data.h"

#include <cmath>

#include "playerdata/local_data.h"
#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/remotedata/firestore.h"
#include "sdk/cloud/document_values.h"

namespace kivra::remotedata {

namespace {

constexpr std::pair<Meaning::Kind, std::string_view> kKindNames[] = {
    {Meaning::Kind::kChange, "change"}, {Meaning::Kind::kValue, "value"}, {Meaning::Kind::kUnion, "union"}};

}  // namespace

Json KeptMeaning::Write() const {
  const auto named = std::ranges::find_if(kKindNames, [&](const auto& name) { return name.first == meaning.kind; });
  Json::Map kept{{"kind", std::string(named->second)}};
  if (!meaning.period.empty()) kept["period"] = meaning.period;
  if (!meaning.count.empty()) kept["count"] = meaning.count;
  if (const auto& left = meaning.left) kept["left"] = Json::Map{{"deadline", left->deadline}, {"count", left->count}};
  if (const auto& growth = meaning.growth) {
    kept["growth"] = Json::Map{{"mark", growth->mark},
                               {"from", growth->from},
                               {"grew", growth->grew},
                               {"due", growth->due},
                               {"cap", growth->cap}};
    if (growth->then != 0) kept["growth"].AsMap()["then"] = growth->then;
    if (!growth->unused.empty()) kept["growth"].AsMap()["unused"] = growth->unused;
  }
  if (const auto& made = meaning.made) kept["made"] = Json::Map{{"unused", made->unused}, {"at", made->at}};
  if (ownMerge) kept["merge"] = true;
  return kept;
}

std::optional<KeptMeaning> KeptMeaning::Read(const Json& kept) {
  if (!kept.IsMap()) return std::nullopt;
  const auto named =
      std::ranges::find_if(kKindNames, [&](const auto& name) { return kept["kind"] == Json(name.second); });
  if (named == std::end(kKindNames)) return std::nullopt;
  KeptMeaning read{{named->first}};
  const auto text = [&](const Json& member, std::string& into) {
    if (member.IsString()) into = member.AsString();
    return member.IsNull() || member.IsString();
  };
  if (!text(kept["period"], read.meaning.period) || !text(kept["count"], read.meaning.count)) return std::nullopt;
  if (const Json& left = kept["left"]; left.IsMap()) {
    read.meaning.left = Meaning::Left{left["deadline"], left["count"]};
  } else if (!left.IsNull()) {
    return std::nullopt;
  }
  if (const Json& growth = kept["growth"]; !growth.IsNull()) {
    const Json &mark = growth["mark"], &from = growth["from"], &grew = growth["grew"], &due = growth["due"],
               &cap = growth["cap"], &then = growth["then"];
    if (!mark.IsString() || from.GetKind() != Json::Kind::Timestamp || !grew.IsNumber() || !due.IsNumber() ||
        !cap.IsNumber() || !(then.IsNull() || then.IsNumber()) || read.meaning.kind != Meaning::Kind::kChange) {
      return std::nullopt;
    }
    // An earlier build kept no later change apart from the growth.
    const double later = then.IsNumber() ? then.AsDouble() : 0;
    read.meaning.growth =
        Meaning::Grown{mark.AsString(), from, grew.AsDouble(), due.AsDouble(), cap.AsDouble(), {}, later};
    if (!text(growth["unused"], read.meaning.growth->unused)) return std::nullopt;
  }
  if (const Json& made = kept["made"]; !made.IsNull()) {
    const Json &unused = made["unused"], &at = made["at"];
    if (!unused.IsString() || at.GetKind() != Json::Kind::Timestamp || read.meaning.kind != Meaning::Kind::kChange) {
      return std::nullopt;
    }
    read.meaning.made = Meaning::Made{unused.AsString(), at};
  }
  if (const Json& merge = kept["merge"]; merge.IsBool()) {
    read.ownMerge = merge.AsBool() && read.meaning.kind == Meaning::Kind::kUnion;
  } else if (!merge.IsNull()) {
    return std::nullopt;
  }
  return read;
}

void BaseFirestoreData::SetDocument(sdk::DocumentReference reference, Json content, std::int64_t at) {
  document = std::move(reference);
  own = content;
  confirmed = std::move(content);
  version = at;
}

bool BaseFirestoreData::Holds(std::string_view path) const { return sdk::FindField(held, path) != nullptr; }

void BaseFirestoreData::LogUnreadable(std::string_view path, std::string_view complaint) const {
  Log::Error("The cloud document {} cannot be read at {}, so the device keeps its own value there: {}", document.Path(),
             path, complaint);
  unreadable.emplace(path);
}

void BaseFirestoreData::TrackSums(std::string_view field, SeenSums& seen) {
  std::erase_if(trackers, [&](const Tracker& tracker) { return tracker.field == field || !tracker.owner; });
  trackers.push_back({std::string(field), seen.Owner(), &seen});
}

void BaseFirestoreData::SeeSum(SeenSums& seen, std::string_view path, double value) {
  TrackSums(path.substr(0, path.find('.')), seen);
  seen.See(SeenAt(path), value);
}

void BaseFirestoreData::SeeStart(SeenSums& seen, std::string_view path, double start) {
  if (!seen.At(SeenAt(path))) SeeSum(seen, path, start);
}

SeenSums* BaseFirestoreData::SeenFor(std::string_view path) {
  const std::string_view field = path.substr(0, path.find('.'));
  const auto tracker = std::ranges::find_if(trackers, [&](const Tracker& t) { return t.field == field && t.owner; });
  return tracker == trackers.end() ? nullptr : tracker->seen;
}

std::optional<double> BaseFirestoreData::Merged(SeenSums& seen, std::string_view path, std::optional<double> stored,
                                                double value, const SumLimits& limits) {
  const Sum* sum = FindSum(path);
  if (!sum) throw std::logic_error(fmt::format("{} is merged as a sum, but the table of sums lacks it", path));
  TrackSums(path.substr(0, path.find('.')), seen);
  SumLimits& held = limitsOf[std::string(path)];
  held = limits;
  if (!held.lowest) held.lowest = sum->lowest;
  const SumReading reading = ReadSum(*sum, limits, stored);
  if (reading == SumReading::kCannotBeRight) LogUnreadable(path, WhyWrong(*sum, limits, *stored));
  if (reading == SumReading::kMissing || reading == SumReading::kCannotBeRight) return std::nullopt;
  // A write that left in an earlier run tells by its id whether it arrived, whoever noted it.
  seen.Settle(SeenAt(""), sdk::FieldAt(confirmed, kWritesField), sdk::FieldAt(confirmed, kCarriedField));
  const KeptSum* keptSum = kept.Find(std::string(path));
  std::optional<KeptSum> keptChange = keptSum ? std::optional(*keptSum) : std::nullopt;
  // Else the difference between a new player's value, or an older copy's, and the one kept would count as play.
  if (keptChange && seen.Owner()->LostItsSave()) keptChange->own.reset();
  const double change = ThisDevicesChange(value, *stored, keptChange, seen.At(SeenAt(path)));
  // What the store holds, without what this device kept unsent on top: its documents now take it in.
  if (const Json& cloud = sdk::FieldAt(own, path); cloud.IsNumber()) seen.See(SeenAt(path), cloud.AsDouble());
  return AddChange(*stored, change, limits.lowest.value_or(sum->lowest), limits.highest);
}

void BaseFirestoreData::SeeSums(const std::string& path, const Json& value, std::vector<Ref<BaseUserData>>& changed) {
  if (value.IsMap()) {
    for (const auto& [name, member] : value.AsMap()) SeeSums(path + "." + name, member, changed);
    return;
  }
  if (!value.IsNumber() || !FindSum(path)) return;
  SeenSums* seen = SeenFor(path);
  if (!seen) return;
  const bool newlySeen = seen->See(SeenAt(path), value.AsDouble());
  if ((newlySeen || seen->Owner()->dirty) && std::ranges::find(changed, seen->Owner()) == changed.end()) {
    changed.push_back(seen->Owner());
  }
}

std::string BaseFirestoreData::SeenAt(std::string_view path) const {
  return fmt::format("{}:{}", document.Path(), path);
}

void BaseFirestoreData::AddRequests(const Meaning& meaning, const Json::Map& valuesByPath) {
  for (const auto& [path, value] : valuesByPath) Queue(path, value, meaning);
}

void BaseFirestoreData::Queue(std::string path, Json value, Meaning meaning) {
  // A change made after a new period, a claim after a refill, a growth after a spend: each stays for what it means,
  // and reaches the store after the one before it.
  const auto replaces = [&](const Request& old) {
    const bool same = old.meaning.kind == meaning.kind && !old.meaning.growth && !meaning.growth;
    return (old.path == path || sdk::IsInside(old.path, path)) && (meaning.kind == Meaning::Kind::kValue || same);
  };
  // A change at the same path, or around it, takes the parts of earlier runs on, apart from its own, each where inside
  // it that part was made; so does a union, for the sums inside it.
  std::vector<CarriedPart> carried;
  const bool keepsParts =
      (meaning.kind == Meaning::Kind::kChange || meaning.kind == Meaning::Kind::kUnion) && !meaning.growth;
  for (auto at = requests.begin(); at != requests.end(); ++at) {
    Request& old = *at;
    if (!keepsParts || !replaces(old)) continue;
    // What it holds of the change in its place was made when that was; a growth queued after that change holds the
    // change in what it grew from, so the moment goes with the growth.
    if (const auto& made = old.meaning.made; made && old.path == path) {
      const auto growth = std::find_if(
          at + 1, requests.end(), [&](const Request& later) { return later.path == path && later.meaning.growth; });
      Meaning& holder = growth == requests.end() ? meaning : growth->meaning;
      if (!holder.made || made->at.AsTimestamp() < holder.made->at.AsTimestamp()) holder.made = made;
    }
    const std::string inner = old.path == path ? std::string() : old.path.substr(path.size() + 1);
    for (CarriedPart& part : old.carried) {
      if (!inner.empty()) part.at = part.at.empty() ? inner : fmt::format("{}.{}", inner, part.at);
      carried.push_back(std::move(part));
    }
    // This run's own request is a part only once the unsent changes have kept it: until then no copy can hold it.
    if (!old.run.empty() || old.kept) carried.push_back({OriginOf(old), std::move(old.value), inner});
  }
  // The earliest of this run's own parts go first; the one after each takes in what it added.
  if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins(); outbox && keepsParts) {
    const auto own = [&](const CarriedPart& part) { return part.origin.run == outbox->Writer(); };
    for (auto count = std::ranges::count_if(carried, own); count > kOwnPartsKept; --count) {
      carried.erase(std::ranges::find_if(carried, own));
    }
  }
  std::erase_if(requests, replaces);
  requests.push_back({std::move(path), std::move(value), std::move(meaning), NextMark(), {}, std::move(carried)});
}

void BaseFirestoreData::Carry(const Json::Map& valuesByPath,
                              const OrderedMap<std::string, std::vector<CarriedPart>>& parts,
                              const OrderedMap<std::string, KeptMeaning>& meanings) {
  // Written before the growth, it would tell the growth that another device grew from its deadline.
  std::set<std::string, std::less<>> marks;
  for (const auto& [path, kept] : meanings) {
    if (kept.meaning.growth) marks.insert(kept.meaning.growth->mark);
  }
  for (const auto& [path, value] : valuesByPath) {
    if (marks.contains(path)) continue;
    const KeptMeaning* meaning = meanings.Find(path);
    Queue(path, value, meaning ? meaning->meaning : Meaning::Change());
    Request& request = requests.back();
    request.ownMerge = meaning && meaning->ownMerge;
    const std::vector<CarriedPart>* kept = parts.Find(path);
    if (!kept || kept->empty() || kept->back().origin.run.empty()) continue;
    request.stamp = kept->back().origin.number;
    request.run = kept->back().origin.run;
    request.carried.assign(kept->begin(), kept->end() - 1);
  }
}

bool BaseFirestoreData::Notes(const Json& content, const Origin& origin) {
  if (origin.run.empty()) return false;
  const std::optional<std::int64_t> mark =
      std::max(MarkIn(sdk::FieldAt(content, fmt::format("{}.{}", kWritesField, origin.run))),
               MarkIn(sdk::FieldAt(content, fmt::format("{}.{}", kCarriedField, origin.run))));
  return mark && origin.number < *mark;
}

std::int64_t BaseFirestoreData::NextMark() {
  static std::int64_t withoutOutbox = 0;
  const Ref<CloudOutbox> outbox = CloudOutbox::Ins();
  return outbox ? outbox->NextMark() : ++withoutOutbox;
}

void BaseFirestoreData::UploadData() {
  // One write at a time: each is made for the version that the one before it left.
  if (sending || requests.empty()) return;
  Send();
}

namespace {

/// Puts `value` at `path` last among `fields`, in place of what was there and inside: the store sets them in order.
void Put(Json::Map& fields, const std::string& path, Json value) {
  std::vector<std::string> gone;
  for (const auto& [field, old] : fields) {
    if (field == path || sdk::IsInside(field, path)) gone.push_back(field);
  }
  for (const std::string& field : gone) fields.erase(field);
  fields[path] = std::move(value);
}

/// Whether the deadline `a` is later than `b`: both instants, or both numbers such as a day.
bool Later(const Json& a, const Json& b) {
  if (a.GetKind() == Json::Kind::Timestamp && b.GetKind() == Json::Kind::Timestamp) {
    return a.AsTimestamp() > b.AsTimestamp();
  }
  return a.IsNumber() && b.IsNumber() && a.AsDouble() > b.AsDouble();
}

/// What the path of a change held once `part` was made, where `held` is what it held before.
Json Placed(const Json& held, const CarriedPart& part) {
  if (part.at.empty()) return part.value;
  Json placed = held.IsMap() ? held : Json(Json::Map{});
  sdk::SetField(placed, part.at, part.value);
  return placed;
}

/// What each number inside `to` added to the same number of `from`.
Json Added(const Json& to, const Json& from) {
  if (to.IsNumber()) return NumberLike(to, to.AsDouble() - NumberOr0(from));
  if (!to.IsMap()) return nullptr;
  Json::Map added;
  for (const auto& [name, member] : to.AsMap()) {
    if (Json part = Added(member, from[name]); !part.IsNull()) added[name] = std::move(part);
  }
  return added;
}

}  // namespace

Json BaseFirestoreData::OnTopOfStored(const std::string& path, const Json& value, const Json& stored,
                                      const Json& before) const {
  Json written = value;
  sdk::ForEachLeaf(value, path, [&](const std::string& leaf) {
    const bool overUnreadable = std::ranges::any_of(
        unreadable, [&](const std::string& spoilt) { return leaf == spoilt || sdk::IsInside(leaf, spoilt); });
    if (!IsSum(leaf) || overUnreadable) return;
    const std::string inner = leaf.size() > path.size() ? leaf.substr(path.size() + 1) : std::string();
    const auto at = [&](const Json& whole) -> const Json& {
      return inner.empty() ? whole : sdk::FieldAt(whole, inner);
    };
    const Json& mine = at(value);
    if (!mine.IsNumber()) return;
    const Json& cloud = at(stored);
    const Json& last = at(before);
    // A sum that neither side has written yet starts at 0.
    const double change = mine.AsDouble() - (last.IsNumber() ? last.AsDouble() : 0);
    const SumLimits* limits = limitsOf.Find(leaf);
    const Sum* sum = FindSum(leaf);
    const double lowest = limits && limits->lowest ? *limits->lowest : sum->lowest;
    const double highest = limits ? limits->highest : std::numeric_limits<double>::infinity();
    // Below what the sum can hold is no amount, such as endless stock: it stands as it is.
    if (mine.AsDouble() < lowest) return;
    Json onTop = NumberLike(mine, AddChange(cloud.IsNumber() ? cloud.AsDouble() : 0, change, lowest, highest));
    if (inner.empty()) {
      written = std::move(onTop);
    } else {
      sdk::SetField(written, inner, std::move(onTop));
    }
  });
  return written;
}

Json BaseFirestoreData::UnionOf(const std::string& path, const Json& stored, const Json& mine,
                                const Json& before) const {
  if (mine.IsBool()) return Json(mine.AsBool() || (stored.IsBool() && stored.AsBool()));
  if (mine.IsArray()) {
    if (!stored.IsArray()) return mine;
    Json::Array both = stored.AsArray();
    for (const Json& member : mine.AsArray()) {
      if (std::ranges::find(both, member) == both.end()) both.push_back(member);
    }
    return both;
  }
  if (mine.IsMap()) {
    Json both = stored.IsMap() ? stored : Json(Json::Map{});
    for (const auto& [name, member] : mine.AsMap()) {
      const std::string inner = path + "." + name;
      sdk::SetField(
          both, name,
          UnionOf(inner, stored.IsMap() ? stored[name] : Json(), member, before.IsMap() ? before[name] : Json()));
    }
    return both;
  }
  return IsSum(path) ? OnTopOfStored(path, mine, stored, before) : mine;
}

void BaseFirestoreData::KeepClaimants(const std::string& path, Json& written, const Json& stored) const {
  sdk::ForEachLeaf(stored, path, [&](const std::string& leaf) {
    const std::string inner = leaf.size() > path.size() ? leaf.substr(path.size() + 1) : std::string();
    const Json& claimant = inner.empty() ? stored : sdk::FieldAt(stored, inner);
    if (!IsClaimant(leaf) || !claimant.IsString() || claimant.AsString().empty()) return;
    if (inner.empty()) {
      written = claimant;
      return;
    }
    // Only into a record that is written: one that this write takes out stays out.
    const std::size_t dot = inner.rfind('.');
    if (dot == std::string::npos || sdk::FieldAt(written, inner.substr(0, dot)).IsMap()) {
      sdk::SetField(written, inner, claimant);
    }
  });
}

bool BaseFirestoreData::Sends(std::string_view path) const {
  const auto covers = [&](std::string_view field) {
    return field == path || sdk::IsInside(field, path) || sdk::IsInside(path, field);
  };
  return std::ranges::any_of(requests, [&](const Request& request) { return covers(request.path); }) ||
         std::ranges::any_of(unresolved, [&](const Attempt& attempt) {
           return std::ranges::any_of(attempt.fields, [&](const auto& field) { return covers(field.first); });
         });
}

bool LaterPeriod(const Json& deadline, const Json& count, const Json& since, const Json& sinceCount) {
  if (Later(deadline, since)) return true;
  if (Later(since, deadline)) return false;
  const auto countOf = [](const Json& value) { return value.IsNumber() ? value.AsDouble() : 0.0; };
  return countOf(count) > countOf(sinceCount);
}

bool BaseFirestoreData::LaterPeriodElsewhere(const Request& request, const Projection& projection) {
  const Meaning& meaning = request.meaning;
  if (meaning.period.empty() && meaning.count.empty()) return false;
  const auto at = [](const Json& content, const std::string& path) {
    return path.empty() ? Json() : sdk::FieldAt(content, path);
  };
  const Json storedDeadline = at(projection.stored, meaning.period);
  const Json storedCount = at(projection.stored, meaning.count);
  const Json leftDeadline = meaning.left ? meaning.left->deadline : at(projection.own, meaning.period);
  const Json leftCount = meaning.left ? meaning.left->count : at(projection.own, meaning.count);
  if (!LaterPeriod(storedDeadline, storedCount, leftDeadline, leftCount)) return false;
  // Only a count tells one device's two periods in a row from two devices' one each: a deadline set from the moment
  // of a refill differs by that moment between two devices that begin the same period.
  if (meaning.count.empty()) return true;
  // What this device holds once the request is made: a value may begin a period of its own.
  Json mine = projection.own;
  sdk::SetField(mine, request.path, request.value);
  return !LaterPeriod(at(mine, meaning.period), at(mine, meaning.count), storedDeadline, storedCount);
}

void BaseFirestoreData::Project(const Request& request, Projection& projection) const {
  const std::string& path = request.path;
  const Meaning& meaning = request.meaning;
  const auto write = [&](Json written) {
    if (meaning.kind != Meaning::Kind::kValue) KeepClaimants(path, written, sdk::FieldAt(projection.stored, path));
    sdk::SetField(projection.stored, path, written);
    sdk::SetField(projection.own, path, request.value);
    Put(projection.fields, path, std::move(written));
  };
  // A union that a document merged by its own rule, which no document has given again, is sent as it stands.
  const Meaning::Merge* given = request.ownMerge ? merges.Find(path) : nullptr;
  const bool unmerged = request.ownMerge && !(given && *given);
  switch (unmerged ? Meaning::Kind::kChange : meaning.kind) {
    case Meaning::Kind::kValue:
      // The other device's period stands, and what this device does in it is added on top of that.
      if (LaterPeriodElsewhere(request, projection)) {
        sdk::SetField(projection.own, path, request.value);
        return;
      }
      return write(request.value);
    case Meaning::Kind::kUnion: {
      if (LaterPeriodElsewhere(request, projection)) return;
      const Json& stored = sdk::FieldAt(projection.stored, path);
      // The sums inside it add only what no run's write has brought there already.
      const Json before = TakenOf(request, sdk::FieldAt(projection.own, path)).value;
      const Meaning::Merge* merge = given ? given : meaning.merge ? &meaning.merge : nullptr;
      return write(merge ? (*merge)(stored, request.value, before) : UnionOf(path, stored, request.value, before));
    }
    case Meaning::Kind::kChange: {
      if (LaterPeriodElsewhere(request, projection)) {
        sdk::SetField(projection.own, path, request.value);
        return;
      }
      if (const auto& growth = meaning.growth) return write(GrownOnTop(request, *growth, projection));
      const Taken taken = TakenOf(request, sdk::FieldAt(projection.own, path));
      // Another run's write brought all of it: it is in the store already.
      if (taken.whole) return sdk::SetField(projection.own, path, request.value);
      return write(DrawnOnUnused(
          request, OnTopOfStored(path, request.value, sdk::FieldAt(projection.stored, path), taken.value), projection));
    }
  }
}

Json BaseFirestoreData::GrownOnTop(const Request& request, const Meaning::Grown& growth, Projection& projection) const {
  const std::string& path = request.path;
  const Json& mine = request.value;
  // What the balance held before it grew: this device's change up to then counts as any change does.
  const Json ungrown = mine.IsNumber() ? NumberLike(mine, mine.AsDouble() - growth.grew - growth.then) : mine;
  Json written =
      OnTopOfStored(path, ungrown, sdk::FieldAt(projection.stored, path), sdk::FieldAt(projection.own, path));
  // What this device changed once it had grown comes after the steps, within the sum's limits.
  const auto andThen = [&] {
    if (growth.then == 0 || !written.IsNumber()) return written;
    const SumLimits* limits = limitsOf.Find(path);
    const Sum* sum = FindSum(path);
    const double lowest = limits && limits->lowest ? *limits->lowest : sum ? sum->lowest : 0;
    const double highest = limits ? limits->highest : std::numeric_limits<double>::infinity();
    return NumberLike(written, AddChange(written.AsDouble(), growth.then, lowest, highest));
  };
  const Json& mark = sdk::FieldAt(projection.stored, growth.mark);
  // Another device grew from this deadline, or a later one, and its growth is in the store already: what this device
  // changed, before or after, may have come before it.
  if (mark.GetKind() == Json::Kind::Timestamp && mark.AsTimestamp() >= growth.from.AsTimestamp()) {
    return DrawnOnUnused(request, andThen(), projection);
  }
  written = DrawnOnUnused(request, std::move(written), projection);
  // The steps fill what the store holds up to the cap, whatever this device last saw there.
  if (written.IsNumber()) {
    // At the cap or above it, the steps are all left unused.
    const double added = std::max(0.0, std::min(written.AsDouble() + growth.due, growth.cap) - written.AsDouble());
    written = NumberLike(written, written.AsDouble() + added);
    if (!growth.unused.empty() && !projection.keeping) {
      const Json unused = Json::Map{{"from", growth.from}, {"left", growth.due - added}};
      sdk::SetField(projection.stored, growth.unused, unused);
      Put(projection.fields, growth.unused, unused);
    }
  }
  sdk::SetField(projection.stored, growth.mark, growth.from);
  Put(projection.fields, growth.mark, growth.from);
  return andThen();
}

Json BaseFirestoreData::DrawnOnUnused(const Request& request, Json written, Projection& projection) const {
  const auto& made = request.meaning.made;
  if (!made || projection.keeping || !written.IsNumber()) return written;
  const Json& stored = sdk::FieldAt(projection.stored, request.path);
  const Json& unused = sdk::FieldAt(projection.stored, made->unused);
  const Json &from = unused["from"], &left = unused["left"];
  // Made after that deadline, it came after the growth, or it is not known when the growth came.
  if (!stored.IsNumber() || !left.IsNumber() || from.GetKind() != Json::Kind::Timestamp ||
      made->at.AsTimestamp() >= from.AsTimestamp()) {
    return written;
  }
  const double drawn = std::min(stored.AsDouble() - written.AsDouble(), left.AsDouble());
  if (drawn <= 0) return written;
  Json noted = unused;
  noted.AsMap()["left"] = NumberLike(left, left.AsDouble() - drawn);
  sdk::SetField(projection.stored, made->unused, noted);
  Put(projection.fields, made->unused, std::move(noted));
  return NumberLike(written, written.AsDouble() + drawn);
}

Origin BaseFirestoreData::OriginOf(const Request& request) {
  if (!request.run.empty()) return {request.run, request.stamp};
  const Ref<CloudOutbox> outbox = CloudOutbox::Ins();
  return {outbox ? outbox->Writer() : std::string(), request.stamp};
}

BaseFirestoreData::Taken BaseFirestoreData::TakenOf(const Request& request, const Json& before) const {
  Taken taken{before};
  // A copy of the data folder, taken while this run plays on, may have carried this run's own change on as well.
  const Origin origin = OriginOf(request);
  if (request.carried.empty() && origin.run.empty()) return taken;
  Json held = before;
  bool whole = true;
  const auto part = [&](const Origin& origin, Json value) {
    if (Notes(confirmed, origin)) {
      taken.value = MovedOnFrom(taken.value, value, held);
    } else {
      whole = false;
    }
    held = std::move(value);
  };
  for (const CarriedPart& carried : request.carried) part(carried.origin, Placed(held, carried));
  part(origin, request.value);
  taken.whole = whole;
  return taken;
}

Json::Map BaseFirestoreData::PartsToKeep() const {
  Json::Map kept;
  Projection projection{confirmed, own, {}, /*keeping=*/true};
  for (const Request& request : requests) {
    if (!request.carried.empty()) {
      Json held = sdk::FieldAt(projection.own, request.path);
      Json::Array parts;
      const auto part = [&](const Json& stamp, const Origin& origin, Json value) {
        if (!Notes(confirmed, origin)) parts.push_back(Json::Map{{"stamp", stamp}, {"change", Added(value, held)}});
        held = std::move(value);
      };
      for (const CarriedPart& carried : request.carried) {
        part(Json::Map{{carried.origin.run, carried.origin.number}}, carried.origin, Placed(held, carried));
      }
      part(request.run.empty() ? Json(request.stamp) : Json(Json::Map{{request.run, request.stamp}}),
           {request.run, request.stamp}, request.value);
      kept[request.path] = std::move(parts);
    }
    Project(request, projection);
  }
  return kept;
}

Json::Map BaseFirestoreData::MeaningsToKeep() const {
  struct AtPath {
    KeptMeaning kept;
    bool value = false;
  };
  OrderedMap<std::string, AtPath> byPath;
  Projection projection{confirmed, own, {}, /*keeping=*/true};
  for (const Request& request : requests) {
    KeptMeaning kept{request.meaning, request.ownMerge || static_cast<bool>(request.meaning.merge)};
    kept.meaning.merge = {};
    // What this device left in the store, which the period of a carried request no longer shows.
    if (!kept.meaning.left && (!kept.meaning.period.empty() || !kept.meaning.count.empty())) {
      const auto leftAt = [&](const std::string& at) { return at.empty() ? Json() : sdk::FieldAt(projection.own, at); };
      kept.meaning.left = Meaning::Left{leftAt(kept.meaning.period), leftAt(kept.meaning.count)};
    }
    // What the growth added to the field as written, which is what it is carried on from: not what it added to this
    // device's balance, which may be nearer the cap.
    Json ungrown;
    if (const auto& growth = request.meaning.growth; growth && request.value.IsNumber()) {
      ungrown =
          OnTopOfStored(request.path, NumberLike(request.value, request.value.AsDouble() - growth->grew - growth->then),
                        sdk::FieldAt(projection.stored, request.path), sdk::FieldAt(projection.own, request.path));
    }
    const Json before = sdk::FieldAt(projection.stored, request.path);
    Project(request, projection);
    const Json& written = sdk::FieldAt(projection.stored, request.path);
    if (ungrown.IsNumber() && written.IsNumber()) {
      kept.meaning.growth->grew = written.AsDouble() - kept.meaning.growth->then - ungrown.AsDouble();
    }
    const bool value = request.meaning.kind == Meaning::Kind::kValue;
    AtPath* earlier = byPath.Find(request.path);
    if (!earlier) {
      byPath[request.path] = {std::move(kept), value};
      continue;
    }
    // The field holds what the earlier requests wrote there, with this one's on top.
    if (earlier->value && !value) continue;
    // A growth after a change holds that change too, which was made at the moment that the change tells.
    if (const auto& made = earlier->kept.meaning.made; made && !value) {
      auto& first = kept.meaning.made;
      if (!first || made->at.AsTimestamp() < first->at.AsTimestamp()) first = made;
    }
    if (auto& grown = earlier->kept.meaning.growth; grown && !value) {
      if (auto& growth = kept.meaning.growth) {
        // What was changed between two growths is carried on as though before both, and the later deadline tells
        // whether another device grew from it.
        growth->grew += grown->grew;
        growth->due += grown->due;
        if (grown->from.AsTimestamp() > growth->from.AsTimestamp()) growth->from = grown->from;
      } else {
        // A change after the growth, such as a spend, is kept with it to come after the fill.
        if (written.IsNumber() && before.IsNumber()) grown->then += written.AsDouble() - before.AsDouble();
        continue;
      }
    }
    *earlier = {std::move(kept), value};
  }
  Json::Map kept;
  for (const auto& [path, atPath] : byPath) {
    const Meaning& meaning = atPath.kept.meaning;
    // A plain change is what an unsent change without a meaning is taken for.
    if (meaning.kind == Meaning::Kind::kChange && meaning.period.empty() && meaning.count.empty() && !meaning.growth &&
        !meaning.made) {
      continue;
    }
    kept[path] = atPath.kept.Write();
  }
  return kept;
}

BaseFirestoreData::Projection BaseFirestoreData::Project(bool keeping) const {
  Projection projection{confirmed, own, {}, keeping};
  for (const Request& request : requests) Project(request, projection);
  return projection;
}

BaseFirestoreData::Attempt BaseFirestoreData::Compose() {
  const Ref<CloudOutbox> outbox = CloudOutbox::Ins();
  const std::int64_t mark = NextMark();
  Attempt attempt{mark, fmt::format("{}#{}", outbox ? outbox->Writer() : "", mark), {}, {}};
  Projection projection = Project();
  for (const Request& request : requests) {
    Put(attempt.own, request.path, sdk::FieldAt(projection.own, request.path));
    if (request.meaning.growth && std::ranges::find(attempt.grown, request.path) == attempt.grown.end()) {
      attempt.grown.push_back(request.path);
    }
  }
  attempt.fields = std::move(projection.fields);
  if (outbox) {
    // Changes of earlier runs that this one carries on: wherever they are read again, they are then known to be here.
    for (const auto& [run, closing] : closes) {
      const std::string field = fmt::format("{}.{}", kCarriedField, run);
      attempt.fields[field] = std::max(closing, MarkIn(sdk::FieldAt(confirmed, field)).value_or(0));
    }
    attempt.fields[fmt::format("{}.{}", kWritesField, outbox->Writer())] = mark;
    Retire(attempt, *outbox);
  }
  return attempt;
}

void BaseFirestoreData::Retire(Attempt& attempt, CloudOutbox& outbox) const {
  attempt.retires = outbox.Earlier(document);
  if (attempt.retires.empty()) return;
  const Json& writes = sdk::FieldAt(confirmed, kWritesField);
  const Json& carried = sdk::FieldAt(confirmed, kCarriedField);
  const auto noted = [&](const std::string& run) {
    return (writes.IsMap() && writes.Find(run)) || (carried.IsMap() && carried.Find(run));
  };
  // Another form of the list, a newer build's, is taken as holding what reads of it.
  std::vector<std::string> retired;
  if (const Json& list = sdk::FieldAt(confirmed, kRetiredField); list.IsArray()) {
    for (const Json& name : list.AsArray()) {
      if (name.IsString()) retired.push_back(name.AsString());
    }
  }
  const std::size_t before = retired.size();
  for (const std::string& run : attempt.retires) {
    if (noted(run) && std::ranges::find(retired, run) == retired.end()) retired.push_back(run);
  }
  if (retired.size() == before) return;
  if (retired.size() > 2 * kRetiredKept) {
    // This run and those whose changes it carries on note themselves again.
    const std::string& writer = outbox.Writer();
    const auto keeps = [&](const std::string& run) { return run == writer || closes.contains(run); };
    std::vector<std::string> dropped;
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < retired.size(); ++i) {
      (i < retired.size() - kRetiredKept && !keeps(retired[i]) ? dropped : kept).push_back(retired[i]);
    }
    const auto without = [&](std::string_view field) {
      Json::Map left;
      const Json& notes = sdk::FieldAt(confirmed, field);
      for (const auto& [run, mark] : notes.IsMap() ? notes.AsMap() : Json::Map{}) {
        if (std::ranges::find(dropped, run) == dropped.end()) left[run] = mark;
      }
      // What this write notes itself, in place of the dotted fields.
      const std::string prefix = fmt::format("{}.", field);
      for (const auto& [path, value] : attempt.fields) {
        if (path.starts_with(prefix)) left[path.substr(prefix.size())] = value;
      }
      Put(attempt.fields, std::string(field), left);
    };
    without(kWritesField);
    without(kCarriedField);
    retired = std::move(kept);
  }
  Json::Array list;
  for (std::string& run : retired) list.emplace_back(std::move(run));
  Put(attempt.fields, std::string(kRetiredField), std::move(list));
}

Task<> BaseFirestoreData::Send() {
  sending = true;
  // A write whose call failed may have been carried out all the same: a read settles it before another one leaves.
  const bool settled = unresolved.empty() || co_await ReadAgain();
  for (int attempts = 0; settled && attempts < kAttemptsATick && !requests.empty(); ++attempts) {
    unresolved.push_back(Compose());
    const Attempt attempt = unresolved.back();
    // Kept before it leaves, with what it carries to the sums beside them: the store may carry it out and the game be
    // killed before the answer.
    LocalData::SaveTogether([&] {
      ExpectSums(attempt);
      if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins()) {
        // The folder's next run is to retire what this one notes.
        if (outbox->Contains(document)) {
          KeepUnsent();
        } else {
          outbox->Enlist(document);
        }
      }
    });
    std::optional<std::int64_t> written;
    std::optional<std::string> failure;
    bool refused = false;
    try {
      written = co_await Firestore::DB().UpdateAt(document, version, attempt.fields);
    } catch (const sdk::VersionMoved&) {
      refused = true;
    } catch (const std::exception& error) {
      // Even a call that says nothing arrived may fail after the store took the write in: it stays unresolved until
      // a read, or a write made for the same version, settles it.
      failure = error.what();
    }
    if (written) {
      OnDelivered(attempt, *written);
      break;
    }
    if (failure) {
      OnUndelivered(*failure);
      break;
    }
    Forget(attempt.id);
    if (refused) Log::Info("{} was written by another device since it was read: it is read again", document.Path());
    if (refused && !co_await ReadAgain()) break;
  }
  sending = false;
}

Task<bool> BaseFirestoreData::ReadAgain() {
  std::optional<sdk::Snapshot> snapshot;
  try {
    snapshot = co_await Firestore::DB().GetSnapshot(document);
  } catch (const std::exception& error) {
    OnUndelivered(error.what());
    co_return false;
  }
  if (!snapshot || !snapshot->content.IsMap()) {
    OnUndelivered(fmt::format("{} can no longer be read", document.Path()));
    co_return false;
  }
  // An earlier write whose answer was lost may have been carried out: the document tells, by its mark.
  const Ref<CloudOutbox> outbox = CloudOutbox::Ins();
  const std::optional<std::int64_t> noted =
      outbox ? MarkIn(sdk::FieldAt(snapshot->content, fmt::format("{}.{}", kWritesField, outbox->Writer())))
             : std::nullopt;
  const auto landed = std::ranges::find_if(unresolved, [&](const Attempt& a) { return noted == a.mark; });
  if (landed != unresolved.end()) {
    const Attempt attempt = *landed;
    OnDelivered(attempt, snapshot->version);
  }
  while (!unresolved.empty()) Forget(unresolved.back().id);
  confirmed = std::move(snapshot->content);
  version = snapshot->version;
  onStoreKnown.Raise();
  co_return true;
}

bool BaseFirestoreData::PeriodBegunElsewhere(std::string_view path) const {
  Projection projection{confirmed, own, {}};
  for (const Request& request : requests) {
    const bool begins = request.meaning.kind == Meaning::Kind::kValue && !request.meaning.period.empty();
    // A copy of the data folder that wrote this very value first began the period for this device, not another.
    if (begins && request.path == path && !Notes(confirmed, OriginOf(request)) &&
        LaterPeriodElsewhere(request, projection)) {
      return true;
    }
    Project(request, projection);
  }
  return false;
}

void BaseFirestoreData::TakeStored(std::string_view path) {
  const auto at = [&](const Request& request) { return request.path == path || sdk::IsInside(request.path, path); };
  if (std::erase_if(requests, at) == 0 && sdk::FieldAt(own, path) == sdk::FieldAt(confirmed, path)) return;
  sdk::SetField(own, path, sdk::FieldAt(confirmed, path));
  if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins(); outbox && outbox->Contains(document)) KeepUnsent();
}

void BaseFirestoreData::OnDelivered(const Attempt& attempt, std::int64_t newVersion) {
  failing = false;
  std::vector<Ref<BaseUserData>> seenChanged;
  for (const auto& [path, value] : attempt.fields) sdk::SetField(confirmed, path, value);
  // What a growth wrote is the account's balance, whatever the device made of it.
  OrderedMap<std::string, double> taken;
  for (const std::string& path : attempt.grown) {
    const Json* written = attempt.fields.Find(path);
    const Json* mine = attempt.own.Find(path);
    if (written && mine && written->IsNumber() && mine->IsNumber() && *written != *mine) {
      taken[path] = written->AsDouble() - mine->AsDouble();
    }
  }
  for (const auto& [path, sent] : attempt.own) {
    const double* change = taken.Find(path);
    const Json value = change ? NumberLike(sent, sent.AsDouble() + *change) : sent;
    sdk::SetField(own, path, value);
    // The device's own value, which is what its documents hold, and not the sum written, which holds other devices'
    // changes that the documents have not taken in: the change is reckoned from it.
    SeeSums(path, value, seenChanged);
    std::erase_if(unreadable, [&](const std::string& spoilt) {
      return spoilt == path || sdk::IsInside(spoilt, path) || sdk::IsInside(path, spoilt);
    });
  }
  version = newVersion;
  // The others were made for the same version, and cannot have arrived.
  while (!unresolved.empty()) Forget(unresolved.back().id);
  for (const auto& [path, change] : taken) {
    for (Request& request : requests) {
      if (request.path == path && request.stamp >= attempt.mark && request.value.IsNumber()) {
        request.value = NumberLike(request.value, request.value.AsDouble() + change);
      }
    }
    onGrowthTaken.Raise(path, change);
  }
  // The unsent changes are about to lose what arrived, so each sum is saved first with what this device has now
  // seen of it: the next start reckons its change from there.
  for (const Ref<BaseUserData>& owner : seenChanged) {
    if (owner) owner->Save();
  }
  // A change carried on from an earlier run was queued before any write of this run left, and so were the parts of
  // earlier runs that a later change holds.
  std::erase_if(requests, [&](const Request& request) { return !request.run.empty() || request.stamp < attempt.mark; });
  // So were this run's own parts made before it left; those made since are still to be told apart.
  const Ref<CloudOutbox> outbox = CloudOutbox::Ins();
  for (Request& request : requests) {
    std::erase_if(request.carried, [&](const CarriedPart& part) {
      return !outbox || part.origin.run != outbox->Writer() || part.origin.number < attempt.mark;
    });
  }
  // The earlier runs that it noted are known to have arrived, wherever their changes are read again.
  for (const auto& [field, value] : attempt.fields) {
    if (field.starts_with(kCarriedField) && field.size() > kCarriedField.size()) {
      closes.erase(field.substr(kCarriedField.size() + 1));
    } else if (field == kCarriedField && value.IsMap()) {
      for (const auto& [run, mark] : value.AsMap()) closes.erase(run);
    }
  }
  if (outbox) outbox->Retired(document, attempt.retires);
  if (outbox && outbox->Contains(document)) KeepUnsent();
  onStoreKnown.Raise();
}

void BaseFirestoreData::ExpectSums(const Attempt& attempt) {
  std::vector<Ref<BaseUserData>> owners;
  for (const auto& [path, value] : attempt.own) {
    sdk::ForEachLeaf(value, path, [&](const std::string& leaf) {
      const std::string inner = leaf.size() > path.size() ? leaf.substr(path.size() + 1) : std::string();
      const Json& mine = inner.empty() ? value : sdk::FieldAt(value, inner);
      SeenSums* seen = SeenFor(leaf);
      if (!seen || !seen->Owner() || !mine.IsNumber() || !IsSum(leaf)) return;
      seen->Expect(attempt.id, SeenAt(leaf), mine.AsDouble());
      if (std::ranges::find(owners, seen->Owner()) == owners.end()) owners.push_back(seen->Owner());
    });
  }
  for (const Ref<BaseUserData>& owner : owners) owner->Save();
}

void BaseFirestoreData::Forget(std::string id) {
  std::erase_if(unresolved, [&](const Attempt& a) { return a.id == id; });
  for (const Tracker& tracker : trackers) {
    if (tracker.owner) tracker.seen->Forget(id);
  }
}

void BaseFirestoreData::OnUndelivered(std::string_view reason) {
  if (!std::exchange(failing, true)) Log::Warning("The cloud copy is behind and will be sent again: {}", reason);
  // What the store never received must not be taken for what it holds after a kill.
  if (const Ref<CloudOutbox> outbox = CloudOutbox::Ins(); outbox && outbox->Contains(document)) KeepUnsent();
}

void BaseFirestoreData::KeepUnsent() {
  const Ref<CloudOutbox> outbox = CloudOutbox::Ins();
  if (!outbox) return;
  const Projection projection = Project(/*keeping=*/true);
  CloudOutbox::Parcel parcel{.base = confirmed, .changes = projection.fields};
  // This run's own numbers as they are; a change carried on from an earlier run under that run's name.
  const auto stampOf = [](const Request& request) {
    return request.run.empty() ? Json(request.stamp) : Json(Json::Map{{request.run, request.stamp}});
  };
  std::int64_t ownLatest = 0;
  Json carried;
  for (Request& request : requests) {
    request.kept = true;
    Json& stamp = parcel.stamps[request.path];
    // Of several requests at one path, this run's latest: it holds what the earlier ones changed.
    if (request.run.empty() ? request.stamp > MarkIn(stamp).value_or(0) : stamp.IsNull()) stamp = stampOf(request);
    if (request.run.empty()) ownLatest = std::max(ownLatest, request.stamp);
    if (!request.run.empty()) carried = stampOf(request);
  }
  for (const auto& [path, value] : parcel.changes) {
    sdk::ForEachLeaf(value, path, [&](const std::string& leaf) {
      if (IsSum(leaf)) parcel.sums.push_back(leaf);
    });
    parcel.own[path] = sdk::FieldAt(projection.own, path);
    // What a request wrote beside its own path left with it.
    if (!parcel.stamps.contains(path))
      parcel.stamps[path] = ownLatest > 0 || carried.IsNull() ? Json(ownLatest) : carried;
  }
  for (const auto& [run, mark] : closes) parcel.closes[run] = mark;
  parcel.parts = PartsToKeep();
  parcel.meanings = MeaningsToKeep();
  for (const Attempt& attempt : unresolved) {
    parcel.writes.push_back(Json::Map{{"mark", attempt.mark}, {"fields", attempt.fields}});
  }
  outbox->Keep(document, parcel);
}

Task<> BaseFirestoreData::UploadAll() {
  const Json content = Archive::Write(*this);
  co_await Firestore::DB().Set(document, content);
  own = content;
  confirmed = content;
  // Learnt from the first write, which the store refuses.
  version = 0;
}

}  // namespace kivra::remotedata
