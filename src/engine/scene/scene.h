#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/signal.h"
#include "engine/routines/task.h"
#include "engine/scene/node.h"

/// The nodes of the running application.
namespace engine::Scene {

/// The parent of the loaded scene's nodes.
Node& Root();
/// The parent of nodes that belong to no scene and survive every load.
Node& Persistent();
/// The parent of both: where a walk over everything begins.
Node& World();

/// Names a scene. `build` adds its nodes to the root that it is given.
void Define(std::string name, Template::Builder build);
/// Replaces the loaded scene at the end of the frame. The task ends after `Loaded()` is raised.
Task<> Load(std::string name);
/// Raised with the scene's name, after its creation and enable hooks.
Signal<const std::string&>& Loaded();
const std::string& Name();

/// The first active node with that name, or at a path such as "Board/Gate" that starts at one.
Ref<Node> Find(std::string_view path);

template <class T>
Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
  return World().GetInChildren<T>(inactive);
}
template <class T>
std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
  return World().GetAllInChildren<T>(inactive);
}

/// Calls `OnNodeMessage` on the components of the active node named `nodeName`; false when there is none.
bool SendMessage(std::string_view nodeName, const std::string& method, const std::string& argument);

}  // namespace engine::Scene
