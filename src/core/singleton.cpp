#include "core/singleton.h"

#include "engine/app/application.h"
#include "engine/storage/resources.h"
#include "engine/text/strings.h"

namespace kivra::singleton {
namespace {

std::string FullName(const std::type_info& type) { return Strings::Replace(TypeName(type), "::", "."); }

}  // namespace

Ref<Node> CreateHost(const std::type_info& type) {
  if (Application::Current().IsQuitting()) return nullptr;
  return Scene::Persistent().AddChild("(Singleton) " + FullName(type));
}

void KeepIfAtRoot(Node& node) {
  if (node.Parent() == &Scene::Root()) node.KeepAcrossScenes();
}

std::string AssetPath(Folder folder, const std::type_info& type) {
  const std::string fullName = FullName(type);
  const std::string name = folder == Folder::Config ? fullName : Strings::Split(fullName, '.').back();
  return Format("{0}/{1}.json", EnumName(folder), name);
}

std::optional<Json> ReadAsset(const std::string& path) {
  if (!Resources::Find(path)) return std::nullopt;
  return Resources::ReadJson(path);
}

void ThrowMissingAsset(const std::string& path) { throw DataError(Format("The asset {0} is missing", path)); }

}  // namespace kivra::singleton
