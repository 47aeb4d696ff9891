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

template <class Visit>
void ForEachField(const Json& document, const Visit& visit) {
  if (!document.IsMap()) return;
  for (const auto& [name, member] : document.AsMap()) ForEachLeaf(member, name, visit);
}

/// A value written to a path, and the paths inside it.
struct Write {
  std::string_view path;
  const Json& value;
};

/// Whether `content` can be `base` with some of `writes` applied: every value in it is the base's, or one that was
/// written at its path or around it. Anything else was written by someone else.
bool CanComeFrom(const Json& content, const Json& base, const std::vector<Write>& writes) {
  const auto explained = [&](const std::string& path) {
    const Json& value = sdk::FieldAt(content, path);
    if (value.IsMap() && !value.AsMap().empty()) return true;
    if (SameContent(value, sdk::FieldAt(base, path))) return true;
    return std::any_of(writes.begin(), writes.end(), [&](const Write& write) {
      if (write.path == path) return SameContent(value, write.value);
      return sdk::IsInside(path, write.path) &&
             SameContent(value, sdk::FieldAt(write.value, path.substr(write.path.size() + 1)));
    });
  };
  bool all = true;
  const auto check = [&](const std::string& path) { all = all && explained(path); };
  ForEachField(content, check);
  ForEachField(base, check);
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
  return CanComeFrom(content, parcel["base"], writes) ? changes : Json::Map{};
}

}  // namespace kivra::remotedata
