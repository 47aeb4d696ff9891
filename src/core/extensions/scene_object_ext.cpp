/*
 * Puts a call off to the next frame, and destroys a node's children, either all or one by name.
 */
#include "core/extensions/scene_object_ext.h"

namespace SceneObjectExt {

Routine CallInNextFrame(Ref<Component>, std::function<void()> action) {
  co_await NextFrame();
  action();
}

void RemoveAllChildren(const Node& object) {
  for (const Ref<Node>& child : object.Children()) child->Destroy();
}

void RemoveChild(const Node& object, std::string_view name) {
  // A name that no child has changes nothing.
  if (const Ref<Node> child = object.Find(name)) child->Destroy();
}

}  // namespace SceneObjectExt
