#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/prelude.h"

/// Short cuts on nodes. Whatever they destroy goes at the end of the frame.
namespace SceneObjectExt {

inline std::vector<Ref<Node>> FindAllChildren(const Node& object) { return object.Children(); }
inline Ref<Node> Find(const Node& object, std::string_view name) { return object.Find(name); }

/// Destroys the component's whole node.
inline void Destroy(const Component& component) { component.node->Destroy(); }

/// The call is dropped if the component's node is deactivated first.
Routine CallInNextFrame(Ref<Component> component, std::function<void()> action);

void RemoveAllChildren(const Node& object);
inline void RemoveAllChildren(const Component& component) { RemoveAllChildren(*component.node); }
void RemoveChild(const Node& object, std::string_view name);

template <class T = Component>
void RemoveAllComponents(const Node& object) {
  for (const Ref<T>& component : object.GetAllInChildren<T>()) {
    if (component->node == &object) component->Destroy();
  }
}

template <class T>
void RemoveComponent(const Node& object) {
  if (const Ref<T> component = object.Get<T>()) component->Destroy();
}

}  // namespace SceneObjectExt

// A node is its own transform.
namespace GameObjectExt = SceneObjectExt;
namespace TransformExtension = SceneObjectExt;
