/*
 * Keeps the node tree and the lists that drive component hooks through a frame. Enlisted
 * components wait for their first-frame hook, and the per-frame passes skip them until it has run.
 * Destruction is deferred: nodes and components queue up, then `FreeDestroyed` runs their last
 * hooks and releases them. Loading a scene uses that same path to empty the root before the new
 * builder fills it.
 */
#include "engine/scene/stage.h"

#include "engine/base/log.h"
#include "engine/routines/scheduler.h"

namespace engine {

Stage::Stage() : world(new Node("", nullptr)) {
  world->activeInHierarchy = true;
  root = &world->AddChild("");
  persistent = &world->AddChild("Persistent");
}

void Stage::Enlist(Component& component) {
  if (!component.started) unstarted.emplace_back(component);
  // A component may be enlisted again, but `listed` keeps it from entering the frame lists twice
  // and having its hooks run twice a pass.
  if (std::exchange(component.listed, true)) return;
  if (component.hooks.frame) frameHooks.emplace_back(component);
  if (component.hooks.lateFrame) lateFrameHooks.emplace_back(component);
  if (component.hooks.endOfFrame) endOfFrameHooks.emplace_back(component);
}

void Stage::RunFirstFrameHooks() {
  // The size is read afresh each time, so a component enlisted by one of these hooks gets its own
  // first hook in this same pass.
  for (std::size_t i = 0; i < unstarted.size(); ++i) {
    Component* component = unstarted[i].Get();
    if (!component || !component->running || component->IsBeingDestroyed()) continue;
    if (!std::exchange(component->started, true)) Guarded(component, [&] { component->OnFirstFrame(); });
  }
  unstarted.clear();
}

// One pass drops the freed and runs the rest: the lists are long, and most of their components are switched off. The
// components and their life blocks lie anywhere on the heap, so each is asked for a few hooks ahead of its turn.
void Stage::Run(std::vector<Ref<Component>>& list, void (Component::*hook)()) {
  constexpr std::size_t kReadAhead = 4;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i + kReadAhead < list.size()) list[i + kReadAhead].Prefetch();
    Component* component = list[i].Get();
    if (!component) continue;
    // Survivors close up in order: with the second of three freed, the third moves to slot 1 and
    // the list shrinks to two. Switched-off components keep their place.
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
    if (!component->running || !component->started || component->IsBeingDestroyed()) continue;
    try {
      (component->*hook)();
    } catch (...) {
      LogEscapedException(component);
    }
  }
  list.resize(kept);
}

Task<> Stage::RequestLoad(std::string name) {
  if (!scenes.contains(name)) throw std::invalid_argument(Format("No scene is named \"{}\": see Scene::Define", name));
  return loadRequests.emplace_back(std::move(name), TaskSource<>()).done.GetTask();
}

void Stage::LoadRequestedScene() {
  // The queue is emptied first, so a load requested by a hook or builder in here waits for the
  // next call.
  for (const LoadRequest& request : std::exchange(loadRequests, {})) {
    for (const Ref<Node>& node : root->Children()) {
      if (node->keptAcrossScenes) {
        node->SetParent(persistent);
      } else {
        node->Destroy();
      }
    }
    FreeDestroyed();

    root->name = request.name;
    // Hooks of what the builder adds wait until the flag is cleared and activity updated again, so
    // they find the whole scene built.
    root->underConstruction = true;
    root->UpdateActivity();
    Guarded(root, [&] { scenes.at(request.name)(*root); });
    root->underConstruction = false;
    root->UpdateActivity();

    loaded.Raise(request.name);
    request.done.Resolve();
  }
}

void Stage::Retire(Component& component) {
  // Each flag is cleared before its hook, so retiring a component twice runs neither hook again.
  if (std::exchange(component.running, false)) Guarded(component, [&] { component.OnDisable(); });
  if (std::exchange(component.created, false)) Guarded(component, [&] { component.OnDestroy(); });
}

void Stage::Retire(Node& node) {
  for (std::size_t i = 0; i < node.components.size(); ++i) Retire(*node.components[i]);
  for (std::size_t i = 0; i < node.children.size(); ++i) Retire(*node.children[i]);
}

void Stage::FreeDestroyed() {
  auto& scheduler = Service<detail::Scheduler>();
  scheduler.Sweep();
  // Freeing can doom more nodes or components, so rounds repeat until both queues are empty.
  while (!doomedNodes.empty() || !doomedComponents.empty()) {
    // Every hook runs before anything is freed, so that they can all still reach each other.
    for (std::size_t c = 0, n = 0; c < doomedComponents.size() || n < doomedNodes.size();) {
      if (c < doomedComponents.size()) {
        if (Component* component = doomedComponents[c++].Get()) Retire(*component);
      } else if (Node* node = doomedNodes[n++].Get()) {
        Retire(*node);
      }
    }
    const auto components = std::exchange(doomedComponents, {});
    const auto nodes = std::exchange(doomedNodes, {});
    scheduler.Sweep();
    for (const Ref<Component>& component : components) {
      // The reference is empty if something released earlier in this round took the component with
      // it.
      if (component) component->node->Remove(*component);
    }
    for (const Ref<Node>& node : nodes) {
      if (node) node->LeaveParent();
    }
  }
}

void Stage::Broadcast(const std::function<void(Component&)>& hook) const {
  for (const Ref<Component>& component : world->GetAllInChildren<Component>()) {
    if (component && component->created && !component->IsBeingDestroyed())
      Guarded(component, [&] { hook(*component); });
  }
}

void Stage::Clear(bool runHooks) {
  for (Node* holder : {root, persistent}) {
    for (const Ref<Node>& node : holder->Children()) node->Destroy();
  }
  if (runHooks) FreeDestroyed();
  Service<detail::Scheduler>().Clear();
  // The list is detached before its nodes are freed, so the holder already has no children while
  // their destructors run.
  for (Node* holder : {root, persistent}) std::exchange(holder->children, {}).clear();
}

}  // namespace engine
