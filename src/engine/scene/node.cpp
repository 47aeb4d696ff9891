/*
 * Keeps the tree in which each node owns its children and components. A change of activity first
 * settles the flags of the whole subtree and then runs the component hooks. Destruction marks a
 * subtree at once and hands it to the `Stage` to free later, so searches have to pass over marked
 * nodes that are still in the lists.
 */
#include "engine/scene/node.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/stage.h"

namespace engine {
namespace {

/// Takes `item` out of `list` before it is freed, so that its destructor finds the list whole.
template <class T>
std::unique_ptr<T> Extract(std::vector<std::unique_ptr<T>>& list, const T& item) {
  // `item` must be in `list`.
  const auto place = std::find_if(list.begin(), list.end(), [&](const auto& each) { return each.get() == &item; });
  std::unique_ptr<T> owned = std::move(*place);
  list.erase(place);
  return owned;
}

/// The components that an activation reaches. Kept from call to call, since a pile of sounds switches players on and
/// off at every step.
constinit std::vector<Component*> changedActivity;

// Asks for the node's own switch, not its state in the hierarchy, so a search that starts inside
// an inactive branch still finds nodes there.
bool IsSearched(const Node& node, Inactive inactive) {
  return !node.IsBeingDestroyed() && (inactive == Inactive::Include || node.IsActiveSelf());
}

}  // namespace

Node::Node(std::string name, Node* parent) : name(std::move(name)), parent(parent) {}

Node::~Node() {
  // Newest first, and each out of its list, since a component's destructor may look at its node.
  while (!children.empty()) Extract(children, *children.back());
  while (!components.empty()) Extract(components, *components.back());
}

Node& Node::AddChild(std::string childName) {
  Node& child = *children.emplace_back(new Node(std::move(childName), this));
  // This node now has a child, so its parent can no longer count all its children as leaves.
  if (parent) parent->EndLeavesOnly();
  child.unmarkedByParent = childrenAreLeaves;
  // Copied without running hooks, as a new node has no components yet.
  child.activeInHierarchy = activeInHierarchy;
  if (IsBeingDestroyed()) child.BeginDestruction();
  return child;
}

Node& Node::Build(std::string childName, const Template::Builder& build) {
  Node& child = AddChild(std::move(childName));
  // Keeps the whole new subtree inactive while `build` fills it. The creation hooks therefore run
  // in `UpdateActivity` below, when the subtree is complete.
  child.underConstruction = true;
  child.activeInHierarchy = false;
  try {
    build(child);
  } catch (...) {
    // The child is still under construction here, so its components are never created.
    child.Destroy();
    throw;
  }
  child.underConstruction = false;
  child.UpdateActivity();
  return child;
}

void Node::SetParent(Ref<Node> newParent, bool keepWorld) {
  Node& target = newParent ? *newParent : Service<Stage>().Root();
  // Checked before anything changes, so a refused move leaves the tree as it was.
  if (&target == this || target.IsUnder(*this)) {
    throw std::logic_error(Format("\"{}\" cannot become a child of \"{}\", which is inside it", Path(), target.Path()));
  }
  // Read while the node still hangs under its old parent.
  const Vec2 worldPosition = WorldPosition();
  const Vec2 worldScale = WorldScale();
  const float worldRotation = WorldRotation();

  // `LeaveParent` needs the old `parent`, which is why that is replaced only afterwards. Moving to
  // the same parent makes the node its last child.
  target.children.push_back(LeaveParent());
  parent = &target;
  Invalidate();
  if (target.parent) target.parent->EndLeavesOnly();
  if (!children.empty()) target.EndLeavesOnly();
  unmarkedByParent = target.childrenAreLeaves;
  if (keepWorld) {
    const Vec2 parentScale = target.WorldScale();
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5. Under a parent scale of
    // zero no local scale would do, so the node keeps its own.
    if (parentScale.x != 0 && parentScale.y != 0) SetScale(worldScale / parentScale);
    SetRotation(worldRotation - target.WorldRotation());
    SetWorldPosition(worldPosition);
  }
  // A node's fate is settled once: it does not escape by moving, nor outlive a doomed parent.
  if (IsBeingDestroyed() || target.IsBeingDestroyed()) {
    MarkDestroyed();
    Service<Stage>().DestroyLater(*this);
  }
  UpdateActivity();
}

std::unique_ptr<Node> Node::LeaveParent() { return Extract(parent->children, *this); }

// A node is not under itself.
bool Node::IsUnder(const Node& ancestor) const { return parent && (parent == &ancestor || parent->IsUnder(ancestor)); }

int Node::SiblingIndex() const {
  int index = 0;
  while (parent && parent->children[index].get() != this) ++index;
  return index;
}

void Node::SetSiblingIndex(int index) {
  if (!parent) return;
  std::unique_ptr<Node> self = LeaveParent();
  // The node is already out of the list when the index is clamped: among four siblings, index 9
  // becomes 3, the last place.
  parent->children.insert(parent->children.begin() + std::clamp(index, 0, parent->ChildCount()), std::move(self));
}

Node& Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw std::out_of_range(Format("\"{}\" has {} children and none at index {}", Path(), ChildCount(), index));
  }
  return *children[index];
}

std::vector<Ref<Node>> Node::Children() const {
  std::vector<Ref<Node>> living;
  living.reserve(children.size());
  for (const auto& child : children) {
    // Marked children are left out, unless this node is being destroyed too: then they are still
    // listed.
    if (!child->IsBeingDestroyed() || IsBeingDestroyed()) living.emplace_back(*child);
  }
  return living;
}

// For "a/b/c" it looks for a child "a" and asks that for "b/c". If several children are called
// "a", the next one is tried when the first lacks the rest.
Ref<Node> Node::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (const auto& child : children) {
    if (child->name != path.substr(0, slash) || child->IsBeingDestroyed()) continue;
    if (slash == std::string_view::npos) return *child;
    if (Ref<Node> found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Depth first: a match deep inside the first child comes before the second child itself.
Ref<Node> Node::FindDeep(std::string_view descendantName, Inactive inactive) const {
  for (const auto& child : children) {
    if (!IsSearched(*child, inactive)) continue;
    if (child->name == descendantName) return *child;
    if (Ref<Node> found = child->FindDeep(descendantName, inactive)) return found;
  }
  return nullptr;
}

std::string Node::Path() const {
  // The root and the two levels below it give just their own name. In root > a > b > c > d, the
  // path of d is "b/c/d".
  const bool topLevel = !parent || !parent->parent || !parent->parent->parent;
  return topLevel ? name : parent->Path() + '/' + name;
}

Node& Node::SetActive(bool active) {
  activeSelf = active;
  UpdateActivity();
  return *this;
}

void Node::UpdateActivity() {
  // All flags change before the first hook runs, and each component looks at them again when its turn comes, so a hook
  // may activate or deactivate anything. A hook's own call works on the end of the same list, past this call's part.
  const std::size_t first = changedActivity.size();
  SpreadActivity(changedActivity);
  const std::size_t last = changedActivity.size();
  // By index, because a hook's nested call may grow the list and move its elements. Creation is a
  // pass of its own, so every `OnCreate` here precedes the first `OnEnable`.
  for (std::size_t i = first; i < last; ++i) changedActivity[i]->Create();
  for (std::size_t i = first; i < last; ++i) changedActivity[i]->UpdateRunning();
  changedActivity.resize(first);
}

void Node::SpreadActivity(std::vector<Component*>& changed) {
  const bool active = activeSelf && !underConstruction && (!parent || parent->activeInHierarchy);
  // An unchanged node ends the descent, since its children depend on it. Switching on a child of
  // an inactive parent thus changes only `activeSelf`, and no hook runs.
  if (std::exchange(activeInHierarchy, active) == active) return;
  // Routines stop here, before any `OnDisable` of this change runs.
  if (!active) StopAllRoutines();
  for (const auto& component : components) {
    if (!active) component->StopAllRoutines();
    changed.push_back(component.get());
  }
  for (const auto& child : children) child->SpreadActivity(changed);
}

void Node::Destroy() {
  if (IsBeingDestroyed()) return;
  // The marks take effect at once, so a search later in the same frame no longer finds the
  // subtree.
  MarkDestroyed();
  Service<Stage>().DestroyLater(*this);
}

void Node::MarkDestroyed() {
  BeginDestruction();
  for (const auto& component : components) component->BeginDestruction();
  for (const auto& child : children) child->MarkDestroyed();
}

void Node::Adopt(std::unique_ptr<Component> owned, Component::FrameHooks hooks) {
  Component& component = *components.emplace_back(std::move(owned));
  // The node and the destruction mark must be in place before `Create`, which reads both. On an
  // inactive node neither call below runs a hook; a later activation does that.
  component.node = this;
  component.hooks = hooks;
  if (IsBeingDestroyed()) component.BeginDestruction();
  component.Create();
  component.UpdateRunning();
}

void Node::Remove(const Component& component) { Extract(components, component); }

Component* Node::FindComponent(ComponentTest test) const {
  for (const auto& component : components) {
    if (test(*component) && (!component->IsBeingDestroyed() || IsBeingDestroyed())) return component.get();
  }
  return nullptr;
}

// Begins with this node itself, then takes the nearest ancestor that has a match.
Component* Node::FindComponentAbove(ComponentTest test) const {
  Component* found = FindComponent(test);
  return found || !parent ? found : parent->FindComponentAbove(test);
}

Component* Node::FindComponentBelow(ComponentTest test, Inactive inactive) const {
  Component* found = FindComponent(test);
  for (std::size_t i = 0; !found && i < children.size(); ++i) {
    if (IsSearched(*children[i], inactive)) found = children[i]->FindComponentBelow(test, inactive);
  }
  return found;
}

// This node's own components are included even if it is inactive. Unlike `FindComponent`, it
// leaves out marked components even when the node itself is being destroyed.
std::vector<Component*> Node::FindComponentsBelow(ComponentTest test, Inactive inactive) const {
  std::vector<Component*> found;
  const auto collect = [&](const auto& self, const Node& node) -> void {
    for (const auto& component : node.components) {
      if (test(*component) && !component->IsBeingDestroyed()) found.push_back(component.get());
    }
    for (const auto& child : node.children) {
      if (IsSearched(*child, inactive)) self(self, *child);
    }
  };
  collect(collect, *this);
  return found;
}

}  // namespace engine
