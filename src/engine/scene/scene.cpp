/*
 * Forwards scene calls to the one `Stage` service, which holds the tree, the scene builders and
 * the load requests. Nothing is stored here. Lookups by name walk the tree themselves, the loaded
 * scene before the persistent nodes, and messages go through that same lookup.
 */
#include "engine/scene/scene.h"

#include "engine/base/services.h"
#include "engine/scene/stage.h"

namespace engine::Scene {
namespace {

// Depth first, a node before its children. A match whose `rest` leads nowhere, or to an inactive
// node, does not end the search: the nodes under it and after it are still tried.
Ref<Node> FindUnder(const Node& parent, std::string_view name, std::string_view rest) {
  for (const auto& child : parent.ChildrenInPlace()) {
    if (!child->IsActiveInHierarchy() || child->IsBeingDestroyed()) continue;
    if (child->name == name) {
      const Ref<Node> found = rest.empty() ? Ref<Node>(*child) : child->Find(rest);
      if (found && found->IsActiveInHierarchy()) return found;
    }
    if (Ref<Node> found = FindUnder(*child, name, rest)) return found;
  }
  return nullptr;
}

}  // namespace

Node& Root() { return Service<Stage>().Root(); }

Node& Persistent() { return Service<Stage>().Persistent(); }

Node& World() { return Service<Stage>().World(); }

void Define(std::string name, Template::Builder build) { Service<Stage>().scenes[std::move(name)] = std::move(build); }

Task<> Load(std::string name) { return Service<Stage>().RequestLoad(std::move(name)); }

Signal<const std::string&>& Loaded() { return Service<Stage>().loaded; }

const std::string& Name() { return Root().name; }

Ref<Node> Find(std::string_view path) {
  // "Board/Gate/Lock" splits into "Board" and "Gate/Lock"; without a slash the whole path is the
  // name.
  const std::size_t slash = path.find('/');
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  const Ref<Node> found = FindUnder(Root(), path.substr(0, slash), rest);
  return found ? found : FindUnder(Persistent(), path.substr(0, slash), rest);
}

bool SendMessage(std::string_view nodeName, const std::string& method, const std::string& argument) {
  const Ref<Node> node = Find(nodeName);
  if (node) node->Notify([&](Component& component) { component.OnNodeMessage(method, argument); });
  return static_cast<bool>(node);
}

}  // namespace engine::Scene
