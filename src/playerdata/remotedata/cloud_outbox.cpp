#include "playerdata/remotedata/cloud_outbox.h"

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

/// Calls `visit` with the path of everything in `value` that is not a map with members.
template <class Visit>
void ForEachLeaf(const Json& value, const std::string& path, const Visit& visit) {
  if (!value.IsMap() || value.AsMap().empty()) return visit(path);
  for (const auto& [name, member] : value.AsMap()) ForEachLeaf(member, path + "." + name, visit);
}

/// A value written to a path, and the paths inside it.
struct Write {
  std::string_view path;
  const Json& value;
};

/// Whether everything at or inside `path` in `content` is `base`'s, or a value that was written at its path or around
/// it. Anything else was written by someone else.
bool CanComeFrom(const Json& content, const Json& base, const std::vector<Write>& writes, const std::string& path) {
  const auto explained = [&](const std::string& leaf) {
    const Json& value = sdk::FieldAt(content, leaf);
    if (value.IsMap() && !value.AsMap().empty()) return true;
    if (SameContent(value, sdk::FieldAt(base, leaf))) return true;
    return std::any_of(writes.begin(), writes.end(), [&](const Write& write) {
      if (write.path == leaf) return SameContent(value, write.value);
      return sdk::IsInside(leaf, write.path) &&
             SameContent(value, sdk::FieldAt(write.value, leaf.substr(write.path.size() + 1)));
    });
  };
  bool all = true;
  const auto check = [&](const std::string& leaf) { all = all && explained(leaf); };
  ForEachLeaf(sdk::FieldAt(content, path), path, check);
  ForEachLeaf(sdk::FieldAt(base, path), path, check);
  return all;
}

}  // namespace

void CloudOutbox::Keep(const sdk::DocumentReference& document, const Json& base, const Json::Map& changes,
                       const Json::Map& sent) {
  if (changes.empty()) {
    if (parcels.erase(document.Path())) Save();
    return;
  }
  const std::string parcel = sdk::PackDocument(Json::Map{{"base", base}, {"changes", changes}, {"sent", sent}});
  if (std::exchange(parcels[document.Path()], parcel) != parcel) Save();
}

Json::Map CloudOutbox::Unsent(const sdk::DocumentReference& document, const Json& content) const {
  const std::string* packed = parcels.Find(document.Path());
  if (!packed) return {};
  const Json parcel = sdk::UnpackDocument(*packed);
  const Json::Map& changes = parcel["changes"].AsMap();
  std::vector<Write> writes;
  for (const auto& [path, value] : changes) writes.push_back({path, value});
  if (const Json& sent = parcel["sent"]; sent.IsMap()) {
    for (const auto& [path, values] : sent.AsMap()) {
      for (const Json& value : values.AsArray()) writes.push_back({path, value});
    }
  }
  Json::Map standing;
  for (const auto& [path, value] : changes) {
    if (CanComeFrom(content, parcel["base"], writes, path)) standing[path] = value;
  }
  return standing;
}

}  // namespace kivra::remotedata
