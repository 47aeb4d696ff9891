/*
 * Measures nodes and rebuilds the layout under those whose content has changed. `Update` compares
 * each watched controller's fingerprint with the one stored at its last rebuild, and a difference
 * marks a root node. The marked roots are then rebuilt, one axis after the other, and fresh
 * fingerprints are stored. Enabling or disabling a controller marks a root directly, without
 * waiting for a difference.
 */
#include "engine/widgets/layout.h"

#include <bit>
#include <vector>

#include "engine/base/services.h"
#include "engine/render/text.h"
#include "engine/widgets/layout_groups.h"

namespace engine {
namespace {

// The first enabled component of the type in the node's own order, or null; disabled ones count as
// absent.
template <class T>
T* EnabledOn(const Node& node) {
  for (const auto& component : node.ComponentsInPlace()) {
    T* found = component->IsEnabled() ? dynamic_cast<T*>(component.get()) : nullptr;
    if (found) return found;
  }
  return nullptr;
}

/// Sums up all that a controller on a node goes by, without measuring anything. Nodes and texts announce no changes,
/// so this is compared from frame to frame instead.
class Fingerprint {
 public:
  static std::size_t Of(const Node& node) {
    Fingerprint print;
    print.AddNode(node);
    for (const auto& child : node.ChildrenInPlace()) {
      // Children that are inactive or going away add nothing, so switching one on or off changes
      // the sum.
      if (child->IsActiveSelf() && !child->IsBeingDestroyed()) print.AddNode(*child);
    }
    return print.value;
  }

 private:
  static constexpr std::size_t kPrime = 0x100000001B3;

  // Each step mixes in the result of the one before, so the order of the values counts as well as
  // the values.
  void Add(std::size_t bits) { value = std::rotl((value ^ bits) * kPrime, 1); }
  void Add(Vec2 vector) { Add(std::bit_cast<std::uint64_t>(vector)); }

  void AddNode(const Node& node) {
    // The address tells apart children of equal size, so swapping or replacing them shows too.
    Add(reinterpret_cast<std::uintptr_t>(&node));
    Add(node.Size());
    Add(node.Pivot());
    for (const auto& component : node.ComponentsInPlace()) {
      if (component->IsEnabled()) AddComponent(*component);
    }
  }

  void AddComponent(const Component& component) {
    if (const auto* text = dynamic_cast<const Text*>(&component)) {
      Add(std::hash<std::string>()(text->GetText()));
      Add(Vec2(text->fontSize, text->lineSpacing));
    } else if (const auto* element = dynamic_cast<const LayoutElement*>(&component)) {
      for (const Vec2 size : {element->minSize, element->preferredSize, element->flexibleSize}) Add(size);
      Add(element->ignoreLayout);
    }
  }

  std::size_t value = kPrime;
};

LayoutSize MeasureContent(const Node& node, LayoutAxis axis) {
  if (const auto* group = EnabledOn<LayoutGroup>(node)) return group->Measure(axis);
  if (const auto* text = EnabledOn<Text>(node)) {
    // The height of a text depends on the width its node has now, so the horizontal axis must be
    // settled first.
    return {.preferred = text->PreferredSize(axis == kVertical ? node.Size().x : 0)[axis]};
  }
  return {};
}

}  // namespace

/// The running controllers and the rebuilds that they wait for.
class LayoutPass {
 public:
  void Watch(LayoutController& controller) { watched.emplace_back(controller); }
  void Forget(LayoutController& controller) { std::erase(watched, Ref<LayoutController>(controller)); }
  bool IsRebuilding() const { return depth > 0; }

  // Climbs for as long as the parent has an enabled group, since a change in size can move
  // everything in the groups above. A text in group B inside group A marks A. A root already
  // marked is not added again.
  void Mark(Node& node) {
    Node* root = &node;
    while (root->Parent() && EnabledOn<LayoutGroup>(*root->Parent())) root = root->Parent();
    if (std::ranges::find(marked, Ref<Node>(root)) == marked.end()) marked.emplace_back(root);
  }

  void Rebuild(Node& root) {
    std::vector<Ref<LayoutController>> controllers = root.GetAllInChildren<LayoutController>();
    std::erase_if(controllers, [](const auto& each) { return !each->IsEnabled(); });
    // A count rather than a flag, so that a rebuild started within another does not end
    // `IsRebuilding` early.
    ++depth;
    for (const LayoutAxis axis : {kHorizontal, kVertical}) Arrange(controllers, axis);
    --depth;
    // Taken after arranging, so that the sizes this rebuild set itself do not look like a change
    // in the next `Update`.
    for (const auto& controller : controllers) controller->fingerprint = Fingerprint::Of(*controller->node);
  }

  void Update() {
    for (std::size_t i = 0; i < watched.size(); ++i) {
      const Ref<LayoutController> controller = watched[i];
      if (controller && controller->fingerprint != Fingerprint::Of(*controller->node)) controller->SetDirty();
    }
    // The list is emptied before the first rebuild, so marks made while rebuilding collect in a
    // new one and wait for the next `Update`.
    for (const Ref<Node>& root : std::exchange(marked, {})) {
      if (root && root->IsActiveInHierarchy()) Rebuild(*root);
    }
  }

 private:
  /// Sizes are fitted from the leaves up, so that each group then places children whose sizes are final.
  static void Arrange(const std::vector<Ref<LayoutController>>& parentsFirst, LayoutAxis axis) {
    const auto arrange = [axis](const Ref<LayoutController>& each) { Guarded(each, [&] { each->Arrange(axis); }); };
    for (auto each = parentsFirst.rbegin(); each != parentsFirst.rend(); ++each) {
      if (!each->As<LayoutGroup>()) arrange(*each);
    }
    // Groups go parents first, so what an outer group sets on an inner one is in place before the
    // inner one arranges its own children.
    for (const auto& each : parentsFirst) {
      if (each.As<LayoutGroup>()) arrange(each);
    }
  }

  std::vector<Ref<LayoutController>> watched;
  std::vector<Ref<Node>> marked;
  int depth = 0;
};

// An element overrides the content's sizes one by one: a negative value leaves the measured one,
// while 0 replaces it. Preferred is then raised to at least min: content that prefers 80 under a
// `minSize` of 100 gives 100.
LayoutSize Layout::Measure(const Node& node, LayoutAxis axis) {
  LayoutSize size = MeasureContent(node, axis);
  if (const auto* element = EnabledOn<LayoutElement>(node)) {
    if (element->minSize[axis] >= 0) size.min = element->minSize[axis];
    if (element->preferredSize[axis] >= 0) size.preferred = element->preferredSize[axis];
    if (element->flexibleSize[axis] >= 0) size.flexible = element->flexibleSize[axis];
  }
  size.preferred = std::max(size.preferred, size.min);
  return size;
}

void Layout::Rebuild(Node& node) { Service<LayoutPass>().Rebuild(node); }
void Layout::MarkForRebuild(Node& node) { Service<LayoutPass>().Mark(node); }
bool Layout::IsRebuilding() { return Service<LayoutPass>().IsRebuilding(); }
void Layout::Update() { Service<LayoutPass>().Update(); }

void Layout::SetSize(Node& node, LayoutAxis axis, float size) {
  Vec2 both = node.Size();
  both[axis] = size;
  node.SetSize(both);
}

void LayoutController::SetDirty() {
  if (IsActiveAndEnabled()) Layout::MarkForRebuild(*node);
}

void LayoutController::OnEnable() {
  Service<LayoutPass>().Watch(*this);
  SetDirty();
}

void LayoutController::OnDisable() {
  Service<LayoutPass>().Forget(*this);
  // Marks directly, since `SetDirty` does nothing for a controller that is not active and enabled,
  // and the groups above may still have to close up.
  Layout::MarkForRebuild(*node);
}

void SizeFitter::Arrange(LayoutAxis axis) {
  const Fit fit = axis == kHorizontal ? horizontal : vertical;
  if (fit == Fit::Unconstrained) return;
  const LayoutSize size = Layout::Measure(*node, axis);
  // Every fit other than `MinSize` that gets this far takes the preferred size.
  Layout::SetSize(*node, axis, fit == Fit::MinSize ? size.min : size.preferred);
}

}  // namespace engine
