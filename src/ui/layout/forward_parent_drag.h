#pragma once

#include <optional>

#include "engine/prelude.h"
#include "engine/widgets/scroll_view.h"

namespace kivra {

/// Hands the drags that a node has no use for to the nearest drag handler above it.
class ForwardParentDrag {
 public:
  explicit ForwardParentDrag(Ref<Node> transform = nullptr) : transform(std::move(transform)) {}

  /// The directions that the node keeps for itself.
  bool Horizontal = true;
  bool Vertical = false;

  /// The drag in progress is the parent's.
  bool RouteToParent() const { return routeToParent; }
  /// Gives the parent the rest of the drag, which for it begins with `event`.
  void HandOver(const PointerEvent& event);

  void OnInitializePotentialDrag(const PointerEvent& event);
  /// Decides whose drag it is.
  void OnBeginDrag(const PointerEvent& event);
  void OnDrag(const PointerEvent& event);
  void OnEndDrag(const PointerEvent& event);

 private:
  const HandlerRef<DragHandler>& Parent();

  Ref<Node> transform;
  std::optional<HandlerRef<DragHandler>> cachedParent;
  bool routeToParent = false;
};

/// A scroll view inside another: drags along an axis that it does not scroll go to the outer one.
class ScrollRectExt : public ScrollView {
 public:
  void OnCreate() override;
  void OnPotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  ForwardParentDrag forwardDrag;
};

}  // namespace kivra
