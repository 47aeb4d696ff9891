#include "playerdata/remotedata/cloud_outbox.h"

#include <set>

#include "engine/data/crypto.h"
#include "playerdata/remotedata/base_firestore_data.h"
#include "sdk/cloud/document_values.h"

namespace kivra::remotedata {
namespace {

/// A store is free to reorder the members of a map.
bool SameContent(const Json& a, const Json& b) {
  if (!a.IsMap() || !b.IsMap()) return a == b;
  const Json::Map& members = a.AsMap();
  return members.size() == b.AsMap().size() && std::all_of(members.begin(), members.end(), [&](const auto& member) {
           return SameContent(member.second, b[member.first]);
         });
}

using sdk::ForEachLeaf;

/// A value written to a path, and the paths inside it.
struct Write {
  std::string_view path;
  const Json& value;
};

/// Whether one of `writes` put `value` at `leaf`.
bool Wrote(const std::vector<Write>& writes, const std::string& leaf, const Json& value) {
  return std::any_of(writes.begin(), writes.end(), [&](const Write& write) {
    if (write.path == leaf) return SameContent(value, write.value);
    return sdk::IsInside(leaf, write.path) &&
           SameContent(value, sdk::FieldAt(write.value, leaf.substr(write.path.size() + 1)));
  });
}

/// Whether everything at or inside `path` in `content` is `base`'s, or a value that was written at its path or around
/// it. Anything else was written by someone else.
bool CanComeFrom(const Json& content, const Json& base, const std::vector<Write>& writes, const std::string& path) {
  const auto explained = [&](const std::string& leaf) {
    const Json& value = sdk::FieldAt(content, leaf);
    if (value.IsMap() && !value.AsMap().empty()) return true;
    return SameContent(value, sdk::FieldAt(base, leaf)) || Wrote(writes, leaf, value);
  };
  bool all = true;
  const auto check = [&](const std::string& leaf) { all = all && explained(leaf); };
  ForEachLeaf(sdk::FieldAt(content, path), path, check);
  ForEachLeaf(sdk::FieldAt(base, path), path, check);
  return all;
}

/// The mark that `content` notes in `field` for the run `name`, if any.
std::optional<std::int64_t> NotedMark(const Json& content, std::string_view field, std::string_view name) {
  if (name.empty()) return std::nullopt;
  return MarkIn(sdk::FieldAt(content, fmt::format("{}.{}", field, name)));
}

const Json kNothing;

/// `value` with each number inside it less the same number of `added`.
Json LessBy(const Json& value, const Json& added) {
  if (value.IsNumber()) return NumberLike(value, value.AsDouble() - NumberOr0(added));
  if (!value.IsMap()) return value;
  Json less = value;
  for (auto& [name, member] : less.AsMap()) member = LessBy(member, added[name]);
  return less;
}

const Json::Map& MapOr(const Json& value) {
  static const Json::Map kNone;
  return value.IsMap() ? value.AsMap() : kNone;
}

}  // namespace

const std::string& CloudOutbox::Writer() {
  if (run.empty()) run = Crypto::NewGuid();
  return run;
}

void CloudOutbox::Keep(const sdk::DocumentReference& document, const Parcel& kept) {
  if (kept.changes.empty()) {
    if (parcels.erase(document.Path())) Save();
    return;
  }
  // Saved with the parcel, which now names this run.
  Enlisted(document);
  const std::string parcel = sdk::PackDocument(Json::Map{{"base", kept.base},
                                                         {"changes", kept.changes},
                                                         {"own", kept.own},
                                                         {"sent", Json::Map{}},
                                                         {"writer", Writer()},
                                                         {"stamps", kept.stamps},
                                                         {"closes", kept.closes},
                                                         {"writes", kept.writes},
                                                         {"parts", kept.parts},
                                                         {"sums", kept.sums},
                                                         {"meanings", kept.meanings}});
  if (std::exchange(parcels[document.Path()], parcel) != parcel) Save();
}

/// A kept parcel, opened. One that cannot be read, or a member of it, costs only itself: it is taken as not kept.
struct CloudOutbox::Opened {
  Json parcel;
  /// The run that kept it.
  std::string writer;
  /// By path, the values sent that may have arrived, the latest last.
  Json::Map sent;
  std::vector<Write> writes;
  /// The paths whose changes the document holds: a write that carried them arrived.
  std::set<std::string, std::less<>> arrived;
  /// Whether one of the writes that had left arrived: it carried every part of earlier runs, and what is left of each
  /// change is reckoned from it.
  bool wroteHere = false;

  /// Only what was sent can be in the store, however like another device's value a change is. An outbox of an earlier
  /// build kept no sent values, so there every change may have been sent.
  ///
  /// Each write notes its run's mark in `content` in the same commit, so of the writes that had left, the document
  /// tells which one it took in: its fields are then part of what this device last saw there, and the others never
  /// arrived. A change whose number is below the mark was carried by a write that arrived, whether this copy of the
  /// parcel tells of that write or not.
  Opened(const std::string& packed, const Json& content, const std::string& earlierWriter) {
    try {
      parcel = sdk::UnpackDocument(packed);
    } catch (const DataError& error) {
      Log::Warning("Changes kept for the cloud cannot be read, and are left out: {}", error.what());
    }
    if (!parcel.IsMap() || !parcel["base"].IsMap() || !parcel["changes"].IsMap()) parcel = Json::Map{};
    writer = parcel["writer"].IsString() ? parcel["writer"].AsString() : earlierWriter;
    const std::optional<std::int64_t> mark = NotedMark(content, BaseFirestoreData::kWritesField, writer);
    const Json& noted = sdk::FieldAt(content, fmt::format("{}.{}", BaseFirestoreData::kWritesField, writer));
    if (const Json& attempts = parcel["writes"]; attempts.IsArray() && !writer.empty()) {
      for (const Json& attempt : attempts.AsArray()) {
        const std::optional<std::int64_t> ownMark = MarkIn(attempt["mark"]);
        const bool landed = ownMark ? mark == ownMark : attempt["id"].IsString() && noted == attempt["id"];
        if (!landed) continue;
        wroteHere = true;
        for (const auto& [path, value] : MapOr(attempt["fields"])) sdk::SetField(parcel, "base." + path, value);
      }
    }
    for (const auto& [path, stamp] : MapOr(parcel["stamps"])) {
      const std::optional<Origin> origin = OriginOf(stamp);
      if (!origin || !BaseFirestoreData::Notes(content, *origin)) continue;
      if (std::ranges::all_of(Parts(path),
                              [&](const Part& part) { return BaseFirestoreData::Notes(content, part.origin); }))
        arrived.insert(path);
    }
    if (parcel["sent"].IsMap()) {
      sent = parcel["sent"].AsMap();
    } else {
      for (const auto& [path, value] : Changes()) writes.push_back({path, value});
    }
    for (const auto& [path, values] : sent) {
      if (!values.IsArray()) continue;
      for (const Json& value : values.AsArray()) writes.push_back({path, value});
    }
  }
  Opened(const Opened&) = delete;

  /// A change's stamp: a number of the count of the run that kept the parcel, or, for a change that it carried on from
  /// an earlier run, that run's name with the number it gave the change.
  std::optional<Origin> OriginOf(const Json& stamp) const {
    if (const std::optional<std::int64_t> number = MarkIn(stamp)) {
      if (writer.empty()) return std::nullopt;
      return Origin{writer, *number};
    }
    if (!stamp.IsMap() || stamp.AsMap().size() != 1) return std::nullopt;
    const auto& [run, number] = *stamp.AsMap().begin();
    const std::optional<std::int64_t> counted = MarkIn(number);
    if (run.empty() || !counted) return std::nullopt;
    return Origin{run, *counted};
  }

  /// One part of a change that holds parts of several runs: the run and number that made it, and what it added to
  /// each number inside the change.
  struct Part {
    Origin origin;
    const Json* change;
  };
  /// The parts of the change at `path` that had not arrived when it was kept, in the order they were made; none
  /// for a change of one run. One that cannot be read costs only itself.
  std::vector<Part> Parts(std::string_view path) const {
    std::vector<Part> parts;
    const Json* kept = MapOr(parcel["parts"]).Find(std::string(path));
    if (wroteHere || !kept || !kept->IsArray()) return parts;
    for (const Json& part : kept->AsArray()) {
      if (std::optional<Origin> origin = OriginOf(part["stamp"]); origin && part.IsMap()) {
        parts.push_back({std::move(*origin), &part["change"]});
      }
    }
    return parts;
  }

  /// Whether some of the parts of the change at `path`, but not all, have arrived.
  bool PartlyArrived(const Json& content, std::string_view path) const {
    const std::vector<Part> parts = Parts(path);
    return std::ranges::any_of(parts,
                               [&](const Part& part) { return BaseFirestoreData::Notes(content, part.origin); }) &&
           !std::ranges::all_of(parts,
                                [&](const Part& part) { return BaseFirestoreData::Notes(content, part.origin); });
  }

  /// What the change to `value` at `path` tells of the last value of the cloud's at each number inside it.
  void Reckon(const Json& content, const std::string& path, const Json& value,
              OrderedMap<std::string, KeptSum>& kept) const {
    using enum KeptSum::Case;
    const bool landed = arrived.contains(path);
    const bool stands = !landed && Stands(content, path);
    const std::vector<Part> parts = Parts(path);
    const Json* values = sent.Find(path);
    const Json* lastSent =
        values && values->IsArray() && !values->AsArray().empty() ? &values->AsArray().back() : nullptr;
    ForEachLeaf(value, path, [&](const std::string& leaf) {
      const std::string inner = leaf.size() > path.size() ? leaf.substr(path.size() + 1) : std::string();
      const auto at = [&](const Json& written) -> const Json& {
        return inner.empty() ? written : sdk::FieldAt(written, inner);
      };
      const Json& stored = sdk::FieldAt(content, leaf);
      if (!at(value).IsNumber()) return;
      const double mine = at(value).AsDouble();
      const Json* owned = MapOr(parcel["own"]).Find(path);
      const Json& ownValue = owned ? at(*owned) : kNothing;
      const std::optional<double> own = ownValue.IsNumber() ? std::optional(ownValue.AsDouble()) : std::nullopt;
      double unarrived = 0;
      bool partly = false;
      for (const Part& part : parts) {
        if (BaseFirestoreData::Notes(content, part.origin)) {
          partly = true;
        } else if (const Json& added = at(*part.change); added.IsNumber()) {
          unarrived += added.AsDouble();
        }
      }
      if (landed) {
        kept[leaf] = {kLanded, mine, 0, own};
      } else if (partly) {
        // Another run's write brought some parts, and the rest are this device's change.
        kept[leaf] = {kBase, mine, mine - unarrived, own};
      } else if (stands) {
        kept[leaf] = {kStands, mine, 0, own};
      } else if (stored.IsNumber() && Wrote(writes, leaf, stored)) {
        kept[leaf] = {kArrived, mine, 0, own};
      } else if (lastSent && at(*lastSent).IsNumber()) {
        kept[leaf] = {kMayHaveArrived, mine, at(*lastSent).AsDouble(), own};
      } else if (const Json& base = sdk::FieldAt(Base(), leaf); base.IsNumber()) {
        kept[leaf] = {kBase, mine, base.AsDouble(), own};
      }
    });
  }

  /// For a change at `path` that another device's writes have passed by, where each number that it changes is a sum
  /// that no new period starts over: what `content` holds there, with each sum moved on by what the change still adds
  /// to it, so that the change is sent again under the names of the runs that made it. Nothing where it adds nothing,
  /// or where the document holds nothing there any more.
  std::optional<Json> MovedOn(const Json& content, const std::string& path) const {
    const Json* value = Changes().Find(path);
    const Json& there = sdk::FieldAt(content, path);
    if (!value || arrived.contains(path) || Stands(content, path) || !(there.IsNumber() || there.IsMap())) {
      return std::nullopt;
    }
    OrderedMap<std::string, KeptSum> kept;
    Reckon(content, path, *value, kept);
    Json moved = there;
    bool adds = false, renews = false;
    static const Json::Array kNoSums;
    const Json::Array& sums = parcel["sums"].IsArray() ? parcel["sums"].AsArray() : kNoSums;
    ForEachLeaf(*value, path, [&](const std::string& leaf) {
      const Sum* sum = FindSum(leaf);
      const KeptSum* reckoned = kept.Find(leaf);
      if (!sum || !reckoned || std::ranges::find(sums, Json(leaf)) == sums.end()) return;
      renews = renews || (sum->renews && !SamePeriod(content, leaf, *sum));
      using enum KeptSum::Case;
      const Json& stored = sdk::FieldAt(content, leaf);
      const double from = reckoned->what == kStands || reckoned->what == kArrived ? NumberOr0(stored) : reckoned->since;
      const double added = reckoned->what == kLanded ? 0 : reckoned->mine - from;
      if (added == 0 || !(stored.IsNumber() || stored.IsNull())) return;
      adds = true;
      const Json& mine = leaf == path ? *value : sdk::FieldAt(*value, leaf.substr(path.size() + 1));
      Json sumThere = NumberLike(mine, std::max(sum->lowest, NumberOr0(stored) + added));
      if (leaf == path) {
        moved = std::move(sumThere);
      } else {
        sdk::SetField(moved, leaf.substr(path.size() + 1), std::move(sumThere));
      }
    });
    if (!adds || renews) return std::nullopt;
    return moved;
  }

  /// Whether the record that holds the renewing sum at `leaf` is in `content` what it was in the base, but for its
  /// sums and for members that only one of them holds, such as a newer build's: no new period has begun since.
  bool SamePeriod(const Json& content, const std::string& leaf, const Sum& sum) const {
    const std::size_t first = leaf.find('.');
    const bool byId = sum.path.substr(sum.path.find('.') + 1).starts_with("*");
    const std::string record = byId ? leaf.substr(0, leaf.find('.', first + 1)) : leaf.substr(0, first);
    bool same = true;
    const auto check = [&](const std::string& inside) {
      const Json &now = sdk::FieldAt(content, inside), &then = sdk::FieldAt(Base(), inside);
      same = same && (FindSum(inside) || now.IsNull() || then.IsNull() || SameContent(now, then));
    };
    ForEachLeaf(sdk::FieldAt(content, record), record, check);
    ForEachLeaf(sdk::FieldAt(Base(), record), record, check);
    return same;
  }

  /// Whether the kept change at `path` belongs to a later period than the one `content` holds there: a refill or a new
  /// day that began it, or a change made in it. What other devices did since in the earlier period counts nothing in
  /// this one, and whether this one stands is told when it is written, by the period that the store then holds.
  bool OfALaterPeriod(const Json& content, const std::string& path) const {
    const Json* kept = MapOr(parcel["meanings"]).Find(path);
    const std::optional<KeptMeaning> read = kept ? KeptMeaning::Read(*kept) : std::nullopt;
    if (!read || read->meaning.period.empty()) return false;
    const Meaning& meaning = read->meaning;
    const auto at = [](const Json& in, const std::string& field) {
      return field.empty() ? Json() : sdk::FieldAt(in, field);
    };
    const Json there = at(content, meaning.period), thereCount = at(content, meaning.count);
    if (meaning.kind != Meaning::Kind::kValue) {
      return meaning.left && LaterPeriod(meaning.left->deadline, meaning.left->count, there, thereCount);
    }
    // A value that begins a period holds its deadline and count.
    const Json* value = Changes().Find(path);
    const auto inside = [&](const std::string& field) {
      return sdk::IsInside(field, path) ? sdk::FieldAt(*value, field.substr(path.size() + 1)) : Json();
    };
    return value && sdk::IsInside(meaning.period, path) &&
           LaterPeriod(inside(meaning.period), inside(meaning.count), there, thereCount);
  }

  /// Whether the kept change at `path` is a value that begins a period which the document holds already, or a later
  /// one: another device began it, and this device's value adds nothing to it. One that arrived, as a write does whose
  /// answer was lost, began it here.
  bool BegunElsewhere(const Json& content, const std::string& path) const {
    const std::optional<KeptMeaning> read = MeaningAt(path);
    return read && !arrived.contains(path) && read->meaning.kind == Meaning::Kind::kValue &&
           !read->meaning.period.empty() && !sdk::FieldAt(content, read->meaning.period).IsNull() &&
           !OfALaterPeriod(content, path);
  }

  /// For a kept change made in a period that this device began with a value kept beside it (a buy after its refill),
  /// where another device's value of that same period stands in the document: the change moved on from this device's
  /// value onto what the document holds. Nothing otherwise.
  std::optional<Json> AfterItsOwnStart(const Json& content, const std::string& path) const {
    const std::optional<KeptMeaning> read = MeaningAt(path);
    if (!read || read->meaning.kind != Meaning::Kind::kChange || read->meaning.growth || !read->meaning.left) {
      return std::nullopt;
    }
    const Meaning& meaning = read->meaning;
    if (meaning.period.empty() || !SameContent(sdk::FieldAt(content, meaning.period), meaning.left->deadline)) {
      return std::nullopt;
    }
    for (const auto& [began, start] : Changes()) {
      const std::optional<KeptMeaning> beginning = MeaningAt(began);
      if (!sdk::IsInside(path, began) || !beginning || beginning->meaning.period != meaning.period ||
          !BegunElsewhere(content, began) ||
          !SameContent(sdk::FieldAt(start, meaning.period.substr(began.size() + 1)), meaning.left->deadline)) {
        continue;
      }
      return MovedOnFrom(sdk::FieldAt(content, path), Changes().Find(path) ? *Changes().Find(path) : Json(),
                         sdk::FieldAt(start, path.substr(began.size() + 1)));
    }
    return std::nullopt;
  }

  std::optional<KeptMeaning> MeaningAt(const std::string& path) const {
    const Json* kept = MapOr(parcel["meanings"]).Find(path);
    return kept ? KeptMeaning::Read(*kept) : std::nullopt;
  }

  const Json& Base() const { return parcel["base"]; }
  const Json::Map& Changes() const { return MapOr(parcel["changes"]); }
  /// Whether no other device has changed anything at or inside `path` since.
  bool Stands(const Json& content, const std::string& path) const { return CanComeFrom(content, Base(), writes, path); }
};

bool CloudOutbox::Enlisted(const sdk::DocumentReference& document) {
  std::vector<std::string>& folders = runs[document.Path()];
  if (std::ranges::find(folders, Writer()) != folders.end()) return false;
  const auto add = [&](const std::string& name) {
    if (!name.empty() && std::ranges::find(folders, name) == folders.end()) folders.push_back(name);
  };
  // The runs that the parcel of an earlier run names, and the name of an earlier build, are this folder's as well.
  add(writer);
  if (const std::string* packed = parcels.Find(document.Path())) {
    const Opened opened(*packed, Json::Map{}, writer);
    add(opened.writer);
    for (const auto& [path, stamp] : MapOr(opened.parcel["stamps"])) {
      if (const std::optional<Origin> origin = opened.OriginOf(stamp)) add(origin->run);
      for (const Opened::Part& part : opened.Parts(path)) add(part.origin.run);
    }
    for (const auto& [name, mark] : MapOr(opened.parcel["closes"])) add(name);
  }
  add(Writer());
  return true;
}

void CloudOutbox::ReadRuns(Archive& a) {
  if (!a.IsReading()) {
    a("runs", runs);
    return;
  }
  Json saved;
  a("runs", saved);
  if (!saved.IsMap()) return;
  runs.clear();
  for (const auto& [path, names] : saved.AsMap()) ReadLeniently(names, runs[path]);
}

void CloudOutbox::Enlist(const sdk::DocumentReference& document) {
  if (Enlisted(document)) Save();
}

std::vector<std::string> CloudOutbox::Earlier(const sdk::DocumentReference& document) const {
  std::vector<std::string> earlier = runs.ValueOr(document.Path());
  std::erase(earlier, run);
  return earlier;
}

void CloudOutbox::Retired(const sdk::DocumentReference& document, const std::vector<std::string>& retired) {
  std::vector<std::string>* folders = runs.Find(document.Path());
  if (!folders) return;
  // Saved with the next parcel: should it not be, the next run retires them again.
  std::erase_if(*folders, [&](const std::string& name) { return std::ranges::find(retired, name) != retired.end(); });
}

Json::Map CloudOutbox::Unsent(const sdk::DocumentReference& document, const Json& content) const {
  const std::string* packed = parcels.Find(document.Path());
  if (!packed) return {};
  const Opened opened(*packed, content, writer);
  Json::Map standing;
  for (const auto& [path, value] : opened.Changes()) {
    const bool whole = !opened.arrived.contains(path) && !opened.PartlyArrived(content, path);
    if (whole && opened.OfALaterPeriod(content, path)) {
      standing[path] = value;
    } else if (std::optional<Json> after = opened.AfterItsOwnStart(content, path)) {
      if (whole) standing[path] = std::move(*after);
    } else if (std::optional<Json> moved = opened.MovedOn(content, path)) {
      standing[path] = std::move(*moved);
    } else if (whole && opened.Stands(content, path)) {
      standing[path] = value;
    }
  }
  return standing;
}

OrderedMap<std::string, KeptSum> CloudOutbox::KeptSums(const sdk::DocumentReference& document,
                                                       const Json& content) const {
  const std::string* packed = parcels.Find(document.Path());
  if (!packed) return {};
  const Opened opened(*packed, content, writer);
  OrderedMap<std::string, KeptSum> kept;
  for (const auto& [path, value] : opened.Changes()) {
    const bool whole = !opened.arrived.contains(path) && !opened.PartlyArrived(content, path);
    if (whole && opened.OfALaterPeriod(content, path)) {
      // Carried on as it is, its change stands on what it began.
      OrderedMap<std::string, KeptSum> reckoned;
      opened.Reckon(content, path, value, reckoned);
      for (auto& [leaf, sum] : reckoned) {
        sum = {KeptSum::Case::kStands, sum.mine, 0, sum.own};
        kept[leaf] = sum;
      }
    } else if (const std::optional<Json> moved = [&]() -> std::optional<Json> {
                 if (!whole) return opened.MovedOn(content, path);
                 if (opened.BegunElsewhere(content, path)) return sdk::FieldAt(content, path);
                 if (std::optional<Json> after = opened.AfterItsOwnStart(content, path)) return after;
                 return opened.MovedOn(content, path);
               }()) {
      // Sent again on top of what the document holds, its change stands; a value begun elsewhere adds nothing.
      OrderedMap<std::string, KeptSum> reckoned;
      opened.Reckon(content, path, value, reckoned);
      for (auto& [leaf, sum] : reckoned) {
        const Json& there = leaf == path ? *moved : sdk::FieldAt(*moved, leaf.substr(path.size() + 1));
        if (there.IsNumber()) sum = {KeptSum::Case::kStands, there.AsDouble(), 0, sum.own};
        kept[leaf] = sum;
      }
    } else {
      opened.Reckon(content, path, value, kept);
    }
  }
  return kept;
}

OrderedMap<std::string, std::int64_t> CloudOutbox::Closes(const sdk::DocumentReference& document) const {
  const std::string* packed = parcels.Find(document.Path());
  if (!packed) return {};
  const Opened opened(*packed, Json::Map{}, writer);
  OrderedMap<std::string, std::int64_t> closes;
  for (const auto& [name, mark] : MapOr(opened.parcel["closes"])) {
    if (const std::optional<std::int64_t> number = MarkIn(mark)) closes[name] = *number;
  }
  const auto close = [&](const Origin& origin) {
    if (origin.number > 0) closes[origin.run] = std::max(closes.ValueOr(origin.run), origin.number + 1);
  };
  for (const auto& [path, stamp] : MapOr(opened.parcel["stamps"])) {
    if (const std::optional<Origin> origin = opened.OriginOf(stamp)) close(*origin);
    for (const Opened::Part& part : opened.Parts(path)) close(part.origin);
  }
  return closes;
}

OrderedMap<std::string, KeptMeaning> CloudOutbox::Meanings(const sdk::DocumentReference& document) const {
  const std::string* packed = parcels.Find(document.Path());
  if (!packed) return {};
  const Opened opened(*packed, Json::Map{}, writer);
  OrderedMap<std::string, KeptMeaning> meanings;
  for (const auto& [path, kept] : MapOr(opened.parcel["meanings"])) {
    if (std::optional<KeptMeaning> meaning = KeptMeaning::Read(kept)) {
      meanings[path] = std::move(*meaning);
    } else {
      Log::Warning("The meaning of a change kept for the cloud at {} cannot be read, so it goes up as a change: {}",
                   path, kept.Dump());
    }
  }
  return meanings;
}

OrderedMap<std::string, std::vector<CarriedPart>> CloudOutbox::Origins(const sdk::DocumentReference& document,
                                                                       const Json& content,
                                                                       const Json::Map& unsent) const {
  const std::string* packed = parcels.Find(document.Path());
  if (!packed) return {};
  const Opened opened(*packed, content, writer);
  OrderedMap<std::string, std::vector<CarriedPart>> origins;
  for (const auto& [path, value] : unsent) {
    const Json* stamp = MapOr(opened.parcel["stamps"]).Find(path);
    std::optional<Origin> origin = stamp ? opened.OriginOf(*stamp) : std::nullopt;
    if (!origin) continue;
    // The parts that have not arrived, the whole change last, each at the value that the change held once it was
    // made, counted back from the whole change.
    std::vector<Opened::Part> parts = opened.Parts(path);
    std::erase_if(parts, [&](const Opened::Part& part) { return BaseFirestoreData::Notes(content, part.origin); });
    const bool layered =
        !parts.empty() && parts.back().origin.run == origin->run && parts.back().origin.number == origin->number;
    std::vector<CarriedPart> carried(layered ? parts.size() - 1 : 0);
    Json at = value;
    for (std::size_t i = carried.size(); i-- > 0;) {
      at = LessBy(at, *parts[i + 1].change);
      carried[i] = {parts[i].origin, at};
    }
    carried.push_back({std::move(*origin), value});
    origins[path] = std::move(carried);
  }
  return origins;
}

}  // namespace kivra::remotedata
