#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "engine/routines/task.h"
#include "engine/scene/node.h"

namespace engine {

/// Owns the tree of nodes and runs its hooks. The application drives it; everything else goes through `Scene`.
class Stage {
 public:
  Stage();

  Node& World() const { return *world; }
  Node& Persistent() const { return *persistent; }
  Node& Root() const { return *root; }

  Task<> RequestLoad(std::string name);
  std::map<std::string, Template::Builder> scenes;
  Signal<const std::string&> loaded;

  void Enlist(Component& component);
  void DestroyLater(Node& node) { doomedNodes.emplace_back(node); }
  void DestroyLater(Component& component) { doomedComponents.emplace_back(component); }

  // The passes of a frame
  void RunFirstFrameHooks();
  void RunFrameHooks() { Run(frameHooks, &Component::OnFrame); }
  void RunLateFrameHooks() { Run(lateFrameHooks, &Component::OnLateFrame); }
  void RunEndOfFrameHooks() { Run(endOfFrameHooks, &Component::OnEndOfFrame); }
  void LoadRequestedScene();
  void FreeDestroyed();

  /// Calls `hook` on every created component of every active node.
  void Broadcast(const std::function<void(Component&)>& hook) const;
  /// Frees every node, with or without their disable and destruction hooks.
  void Clear(bool runHooks);

 private:
  struct LoadRequest {
    std::string name;
    TaskSource<> done;
  };

  void Run(std::vector<Ref<Component>>& list, void (Component::*hook)());
  static void Retire(Component& component);
  static void Retire(Node& node);

  std::unique_ptr<Node> world;
  Node* persistent;
  Node* root;
  std::vector<LoadRequest> loadRequests;

  std::vector<Ref<Component>> unstarted;
  std::vector<Ref<Component>> frameHooks;
  std::vector<Ref<Component>> lateFrameHooks;
  std::vector<Ref<Component>> endOfFrameHooks;
  std::vector<Ref<Node>> doomedNodes;
  std::vector<Ref<Component>> doomedComponents;
};

}  // namespace engine
