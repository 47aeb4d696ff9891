#include "playerdata/remotedata/cloud_outbox.h"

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

}  // namespace

const std::string& CloudOutbox::Writer() {
  if (writer.empty()) {
    writer = Crypto::NewGuid();
    Save();
  }
  return writer;
}

void CloudOutbox::Keep(const sdk::DocumentReference& document, const Json& base, const Json::Map& changes,
                       const Json::Array& writes) {
  const bool newlyReckoned = Lost(document);
  if (newlyReckoned) reckoned.push_back(document.Path());
  if (changes.empty()) {
    if (parcels.erase(document.Path()) || newlyReckoned) Save();
    return;
  }
  const std::string parcel =
      sdk::PackDocument(Json::Map{{"base", base}, {"changes", changes}, {"sent", Json::Map{}}, {"writes", writes}});
  if (std::exchange(parcels[document.Path()], parcel) != parcel || newlyReckoned) Save();
}

/// A kept parcel, opened.
struct CloudOutbox::Opened {
  Json parcel;
  /// By path, the values sent that may have arrived, the latest last.
  Json::Map sent;
  std::vector<Write> writes;

  /// Only what was sent can be in the store, however like another device's value a change is. An outbox of an earlier
  /// build kept no sent values, so there every change may have been sent.
  ///
  /// Each write notes its id in `content` in the same commit, so of the writes that had left, the document tells which
  /// one it took in: its fields are then part of what this device last saw there, and the others never arrived.
  Opened(const std::string& packed, const Json& content, const std::string& writer)
      : parcel(sdk::UnpackDocument(packed)) {
    if (const Json* attempts = parcel.Find("writes"); attempts && attempts->IsArray() && !writer.empty()) {
      const Json& noted = sdk::FieldAt(content, fmt::format("{}.{}", BaseFirestoreData::kWritesField, writer));
      for (const Json& attempt : attempts->AsArray()) {
        if (noted != attempt["id"]) continue;
        for (const auto& [path, value] : attempt["fields"].AsMap()) sdk::SetField(parcel, "base." + path, value);
      }
    }
    if (parcel["sent"].IsMap()) {
      sent = parcel["sent"].AsMap();
    } else {
      for (const auto& [path, value] : Changes()) writes.push_back({path, value});
    }
    for (const auto& [path, values] : sent) {
      for (const Json& value : values.AsArray()) writes.push_back({path, value});
    }
  }
  Opened(const Opened&) = delete;

  const Json& Base() const { return parcel["base"]; }
  const Json::Map& Changes() const { return parcel["changes"].AsMap(); }
  /// Whether no other device has changed anything at or inside `path` since.
  bool Stands(const Json& content, const std::string& path) const { return CanComeFrom(content, Base(), writes, path); }
};

Json::Map CloudOutbox::Unsent(const sdk::DocumentReference& document, const Json& content) const {
  const std::string* packed = parcels.Find(document.Path());
  if (!packed) return {};
  const Opened opened(*packed, content, writer);
  Json::Map standing;
  for (const auto& [path, value] : opened.Changes()) {
    if (opened.Stands(content, path)) standing[path] = value;
  }
  return standing;
}

OrderedMap<std::string, KeptSum> CloudOutbox::KeptSums(const sdk::DocumentReference& document,
                                                       const Json& content) const {
  using enum KeptSum::Case;
  const std::string* packed = parcels.Find(document.Path());
  if (!packed) return {};
  const Opened opened(*packed, content, writer);
  OrderedMap<std::string, KeptSum> kept;
  for (const auto& [path, value] : opened.Changes()) {
    const bool stands = opened.Stands(content, path);
    const Json* values = opened.sent.Find(path);
    const Json* lastSent = values && !values->AsArray().empty() ? &values->AsArray().back() : nullptr;
    ForEachLeaf(value, path, [&](const std::string& leaf) {
      const std::string inner = leaf.size() > path.size() ? leaf.substr(path.size() + 1) : std::string();
      const auto at = [&](const Json& written) -> const Json& {
        return inner.empty() ? written : sdk::FieldAt(written, inner);
      };
      const Json& stored = sdk::FieldAt(content, leaf);
      if (!at(value).IsNumber()) return;
      const double mine = at(value).AsDouble();
      if (stands) {
        kept[leaf] = {kStands, mine};
      } else if (stored.IsNumber() && Wrote(opened.writes, leaf, stored)) {
        kept[leaf] = {kArrived, mine};
      } else if (lastSent && at(*lastSent).IsNumber()) {
        kept[leaf] = {kMayHaveArrived, mine, at(*lastSent).AsDouble()};
      } else if (const Json& base = sdk::FieldAt(opened.Base(), leaf); base.IsNumber()) {
        kept[leaf] = {kBase, mine, base.AsDouble()};
      }
    });
  }
  return kept;
}

}  // namespace kivra::remotedata
