#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace engine {

/// Back to front. Sprites and canvases share them.
enum class SortingLayer { Background, World, Effects, Views, Popups, AbovePopups, Overlay, System };

/// Nodes are drawn by layer, then by order, then in hierarchy order.
struct Sorting {
  SortingLayer layer = SortingLayer::World;
  int order = 0;
  auto operator<=>(const Sorting&) const = default;
};

/// Whether a search also looks at nodes that are not active in the hierarchy.
enum class Inactive { Skip, Include };

/// Points of a rectangle, for anchors and pivots.
namespace Anchor {
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace Anchor

namespace detail {

// An override that is not public fails these too, as it should.
template <class T>
concept InheritsFrame = std::same_as<decltype(&T::OnFrame), void (Component::*)()>;
template <class T>
concept InheritsLateFrame = std::same_as<decltype(&T::OnLateFrame), void (Component::*)()>;
template <class T>
concept InheritsEndOfFrame = std::same_as<decltype(&T::OnEndOfFrame), void (Component::*)()>;

}  // namespace detail

/// A place in the scene with a rectangle, children and components. Its parent owns it; hold it by `Ref`.
///
/// World objects and widgets are the same kind of node. Anchors and pivot are at the centre and the size is zero until
/// they are set, and then `Position()` is simply the offset from the parent.
class Node final : public Object {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node() override;

  std::string name;
  std::string tag;
  /// The layer that physics queries and contacts go by.
  std::string layer;
  /// Fades everything drawn on and under this node: an alpha group.
  float alpha = 1;
  /// When false, taps pass through this node and everything under it.
  bool takesInput = true;
  /// Holds for everything under this node too, until a descendant sets its own.
  std::optional<Sorting> sorting;

  // Hierarchy

  Node& AddChild(std::string childName);
  /// Adds a child whose hooks wait until `build` has set it up.
  Node& Build(std::string childName, const Template::Builder& build);
  /// The template this node was made from, if any. Instantiate it again to copy the node.
  const Template& Source() const { return source; }

  Node* Parent() const { return parent; }
  /// Makes this the last child of `newParent`, or of the scene's root. It stays where it is in the world unless
  /// `keepWorld` is false, when it keeps its own position, rotation and scale.
  void SetParent(Ref<Node> newParent, bool keepWorld = true);
  bool IsUnder(const Node& ancestor) const;
  int SiblingIndex() const;
  /// Clamped to the siblings there are.
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

  int ChildCount() const { return static_cast<int>(children.size()); }
  Node& Child(int index) const;
  /// A copy, which is safe to walk while children come and go. Leaves out those being destroyed.
  std::vector<Ref<Node>> Children() const;
  /// For walks that change nothing.
  std::span<const std::unique_ptr<Node>> ChildrenInPlace() const { return children; }
  /// The descendant at a path such as "Panel/Title", active or not.
  Ref<Node> Find(std::string_view path) const;
  /// The first descendant of that name at any depth.
  Ref<Node> FindDeep(std::string_view descendantName, Inactive inactive = Inactive::Include) const;
  std::string Path() const;
  std::string Describe() const override { return Path(); }

  // Life

  bool IsActiveSelf() const { return activeSelf; }
  bool IsActiveInHierarchy() const { return activeInHierarchy; }
  /// Runs the creation, enable and disable hooks before it returns. Deactivating stops the routines.
  Node& SetActive(bool active);
  /// Frees the node and all under it at the end of the frame. Until then only their disable and destruction hooks run.
  void Destroy();
  /// Lets a child of the scene's root live on when another scene is loaded.
  void KeepAcrossScenes() { keptAcrossScenes = true; }

  // Components

  /// On a node that is active already, the hooks run inside this call; see `Build` and `AddWith`.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    return Attach(std::make_unique<T>(std::forward<Args>(args)...));
  }
  /// Lets `setUp` fill in the component's fields before any of its hooks runs.
  template <class T, class SetUp>
  T& AddWith(SetUp setUp) {
    auto component = std::make_unique<T>();
    component->node = this;
    setUp(*component);
    return Attach(std::move(component));
  }

  /// The first component that is a `T`.
  template <class T>
  Ref<T> Get() const {
    return dynamic_cast<T*>(FindComponent(&Is<T>));
  }
  template <class T>
  T& GetOrAdd() {
    const Ref<T> found = Get<T>();
    return found ? *found : Add<T>();
  }
  /// On this node or the nearest ancestor.
  template <class T>
  Ref<T> GetInParents() const {
    return dynamic_cast<T*>(FindComponentAbove(&Is<T>));
  }
  /// Depth first, this node first. This node is looked at even when it is inactive.
  template <class T>
  Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
    return dynamic_cast<T*>(FindComponentBelow(&Is<T>, inactive));
  }
  template <class T>
  std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
    std::vector<Ref<T>> found;
    for (Component* each : FindComponentsBelow(&Is<T>, inactive)) found.emplace_back(dynamic_cast<T*>(each));
    return found;
  }
  std::span<const std::unique_ptr<Component>> ComponentsInPlace() const { return components; }
  /// Calls `hook` on each created component while the node stays active, logging what it throws. A template, since
  /// physics calls it for both sides of every contact of a step.
  template <class Hook>
  void Notify(Hook&& hook) {
    for (std::size_t i = 0; i < components.size() && activeInHierarchy; ++i) {
      Component& component = *components[i];
      if (!component.created || component.IsBeingDestroyed()) continue;
      try {
        hook(component);
      } catch (...) {
        LogEscapedException(component);
      }
    }
  }

  // Transform, in the parent's units

  /// The pivot's offset from the anchors.
  Vec2 Position() const { return position; }
  Node& SetPosition(Vec2 value) { return Change(position, value); }
  Node& SetX(float x) { return SetPosition({x, position.y}); }
  Node& SetY(float y) { return SetPosition({position.x, y}); }
  /// The pivot's offset from the parent's pivot.
  Vec2 LocalPosition() const { return AnchorPoint() + position; }
  Node& SetLocalPosition(Vec2 value) { return SetPosition(value - AnchorPoint()); }
  /// Degrees, anticlockwise, not wrapped.
  float Rotation() const { return rotation; }
  Node& SetRotation(float degrees);
  Vec2 Scale() const { return scale; }
  Node& SetScale(Vec2 value) { return Change(scale, value); }
  Node& SetScale(float value) { return SetScale(Vec2(value)); }

  Vec2 WorldPosition() const { return ToWorld().origin; }
  Node& SetWorldPosition(Vec2 value);
  /// The sum of the rotations from the root down.
  float WorldRotation() const;
  /// The product of the scales from the root down.
  Vec2 WorldScale() const;
  /// From this node's units, with the pivot at the origin, to the world's.
  const Affine& ToWorld() const;
  /// Goes up each time the world transform is worked out again, which it is after any change: while it stays, so does
  /// the transform. Cheaper to watch than the transform.
  std::uint32_t TransformVersion() const {
    Resolve();
    return version;
  }
  /// Asks for what placing the node reads and writes to be brought into the cache, ahead of a walk that places many. It
  /// reads nothing, so it is safe on any node.
  void Prefetch() const { __builtin_prefetch(&parent, 1); }
  Vec2 LocalToWorld(Vec2 local) const { return ToWorld().Point(local); }
  Vec2 WorldToLocal(Vec2 world) const { return ToWorld().Inverse().Point(world); }

  // Rectangle

  Vec2 AnchorMin() const { return anchorMin; }
  Vec2 AnchorMax() const { return anchorMax; }
  /// As shares of the parent's rectangle. Where the two differ, the node stretches with its parent.
  Node& SetAnchors(Vec2 min, Vec2 max) { return Change(anchorMin, min).Change(anchorMax, max); }
  Node& SetAnchor(Vec2 anchor) { return SetAnchors(anchor, anchor); }
  Vec2 Pivot() const { return pivot; }
  Node& SetPivot(Vec2 value) { return Change(pivot, value); }
  /// How much larger the rectangle is than the space between its anchors.
  Vec2 SizeDelta() const { return sizeDelta; }
  Node& SetSizeDelta(Vec2 value) { return Change(sizeDelta, value); }
  Vec2 Size() const;
  Node& SetSize(Vec2 value);
  /// Covers the parent, less `inset` on every side.
  Node& Stretch(Vec2 inset = Vec2(0));
  Rect LocalRect() const { return {-pivot * Size(), Size()}; }
  Rect WorldBounds() const { return ToWorld().Bounds(LocalRect()); }

 private:
  friend class Component;
  friend class Stage;
  friend class Template;
  using ComponentTest = bool (*)(Component&);

  Node(std::string name, Node* parent);

  template <class T>
  static bool Is(Component& component) {
    // Searches ask every component of a scene, and a cast that fails walks the whole class tree.
    if constexpr (std::is_final_v<T>) return typeid(component) == typeid(T);
    return dynamic_cast<T*>(&component) != nullptr;
  }

  template <class T>
  T& Attach(std::unique_ptr<T> owned) {
    T& component = *owned;
    Adopt(std::move(owned), {!detail::InheritsFrame<T>, !detail::InheritsLateFrame<T>, !detail::InheritsEndOfFrame<T>});
    return component;
  }
  void Adopt(std::unique_ptr<Component> component, Component::FrameHooks hooks);
  void Remove(const Component& component);

  Component* FindComponent(ComponentTest test) const;
  Component* FindComponentAbove(ComponentTest test) const;
  Component* FindComponentBelow(ComponentTest test, Inactive inactive) const;
  std::vector<Component*> FindComponentsBelow(ComponentTest test, Inactive inactive) const;

  void UpdateActivity();
  void SpreadActivity(std::vector<Component*>& changed);
  void MarkDestroyed();
  std::unique_ptr<Node> LeaveParent();

  Node& Change(Vec2& field, Vec2 value);
  Vec2 AnchorPoint() const;
  void Invalidate();
  void EndLeavesOnly();
  void Resolve() const;

  // The lists first, so that what a move reads and writes starts a cache line of its own (below).
  std::vector<std::unique_ptr<Node>> children;
  std::vector<std::unique_ptr<Component>> components;

  // What placing, marking and working out a node read, in one cache line: a frame places a thousand trail segments and
  // marks a hundred balls' branches, and each node lies far from the next in memory.
  alignas(64) Node* parent;
  mutable bool stale = true;
  /// Every child is stale, and so everything under them: a branch moved again before it is drawn is not walked again.
  mutable bool childrenStale = true;
  /// No child has children of its own. A move of this node leaves them unmarked, so that moving a ball does not walk
  /// the ten segments of its trail.
  bool childrenAreLeaves = true;
  /// The parent's `childrenAreLeaves`, kept here so that working out any other node reads no more than before: this one
  /// is stale, too, when its parent was worked out again since it was (`parentVersion`).
  bool unmarkedByParent = false;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool underConstruction = false;
  bool keptAcrossScenes = false;
  Vec2 position{0};
  Vec2 scale{1};
  float rotation = 0;
  Vec2 anchorMin = Anchor::kCentre;
  Vec2 anchorMax = Anchor::kCentre;
  Vec2 pivot = Anchor::kCentre;
  mutable std::uint32_t version = 0;

  // What drawing reads next.
  /// The parent's `version` when this node was last worked out.
  mutable std::uint32_t parentVersion = 0;
  Vec2 sizeDelta{0};
  mutable Vec2 size{0};
  mutable Affine toWorld;
  mutable float worldRotation = 0;
  mutable Vec2 worldScale{1};

  Template source;
};

}  // namespace engine
