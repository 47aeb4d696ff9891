/*
 * Does the part of the singleton templates that needs only the type's name or a path. `AssetPath`
 * turns the name into a file path and `ReadAsset` parses that file, checking it for null list
 * entries before a record is filled from it. A missing file is an empty result, not an error,
 * until a caller goes on to `ThrowMissingAsset`.
 */
#include "core/singleton.h"

#include "engine/app/application.h"
#include "engine/storage/resources.h"
#include "engine/text/strings.h"

namespace kivra::singleton {
namespace {

std::string FullName(const std::type_info& type) { return Strings::Replace(TypeName(type), "::", "."); }

/// Assets hold their records by pointer, and no look-up expects a gap in a list.
void RejectNullEntries(const Json& value, const std::string& file, const std::string& field) {
  // Null is refused in lists only; a null map member passes. In {"levels": [{}, null]} the second
  // entry is reported as levels[1].
  if (value.IsMap()) {
    for (const auto& [name, member] : value.AsMap()) {
      RejectNullEntries(member, file, field.empty() ? name : field + "." + name);
    }
  } else if (value.IsArray()) {
    int index = 0;
    for (const Json& entry : value.AsArray()) {
      const std::string place = Format("{0}[{1}]", field, index++);
      if (entry.IsNull()) throw DataError(Format("{0}: {1} must not be null", file, place));
      RejectNullEntries(entry, file, place);
    }
  }
}

}  // namespace

Ref<Node> CreateHost(const std::type_info& type) {
  if (Application::Current().IsQuitting()) return nullptr;
  return Scene::Persistent().AddChild("(Singleton) " + FullName(type));
}

void KeepIfAtRoot(Node& node) {
  // A node deeper in the scene fails this test and is left as it is.
  if (node.Parent() == &Scene::Root()) node.KeepAcrossScenes();
}

std::string AssetPath(Folder folder, const std::type_info& type) {
  const std::string fullName = FullName(type);
  const std::string name = folder == Folder::Config ? fullName : Strings::Split(fullName, '.').back();
  return Format("{0}/{1}.json", EnumName(folder), name);
}

std::optional<Json> ReadAsset(const std::string& path) {
  if (!Resources::Find(path)) return std::nullopt;
  Json json = Resources::ReadJson(path);
  RejectNullEntries(json, path, "");
  return json;
}

void ThrowMissingAsset(const std::string& path) { throw DataError(Format("The asset {0} is missing", path)); }

}  // namespace kivra::singleton
