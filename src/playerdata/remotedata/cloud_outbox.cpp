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

}  // namespace

void CloudOutbox::Keep(const sdk::DocumentReference& document, const Json& base, const Json::Map& changes) {
  if (changes.empty()) {
    if (parcels.erase(document.Path())) Save();
    return;
  }
  const std::string parcel = sdk::PackDocument(Json::Map{{"base", base}, {"changes", changes}});
  if (std::exchange(parcels[document.Path()], parcel) != parcel) Save();
}

Json::Map CloudOutbox::Unsent(const sdk::DocumentReference& document, const Json& content) const {
  const std::string* packed = parcels.Find(document.Path());
  if (!packed) return {};
  const Json parcel = sdk::UnpackDocument(*packed);
  return SameContent(parcel["base"], content) ? parcel["changes"].AsMap() : Json::Map{};
}

}  // namespace kivra::remotedata
