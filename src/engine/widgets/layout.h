#pragma once

#include <cstddef>
#include <optional>

#include "engine/scene/node.h"

namespace engine {

/// Indexes a `Vec2`.
enum LayoutAxis : int { kHorizontal, kVertical };

/// What a node asks for along one axis.
struct LayoutSize {
  float min = 0;
  float preferred = 0;
  /// Its share of the room that is left over.
  float flexible = 0;
};

/// Widths are settled first, then heights, so that wrapped text can ask for the height it needs.
namespace Layout {

/// What the node's group or text needs, unless its `LayoutElement` says otherwise. Any other node asks for nothing.
LayoutSize Measure(const Node& node, LayoutAxis axis);
/// Lays out `node` and all under it now.
void Rebuild(Node& node);
/// Lays out `node`, and the groups that it is part of, before the frame is drawn.
void MarkForRebuild(Node& node);
bool IsRebuilding();
/// Keeps the anchors.
void SetSize(Node& node, LayoutAxis axis, float size);

/// Rebuilds what has changed. For the application, before drawing.
void Update();

}  // namespace Layout

/// Overrides what its node asks of a layout. A negative value leaves that one alone.
class LayoutElement : public Component {
 public:
  Vec2 minSize{-1};
  Vec2 preferredSize{-1};
  Vec2 flexibleSize{-1};
  /// The parent's group leaves the node where it is.
  bool ignoreLayout = false;
};

/// Sizes its own node or places its children. It notices by itself when sizes, texts or children change; after
/// changing a setting such as the spacing on a running one, call `SetDirty`.
class LayoutController : public Component {
 public:
  /// Asks for a rebuild while the component is running.
  virtual void SetDirty();
  virtual void Arrange(LayoutAxis axis) = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LayoutPass;

  /// Of what the last rebuild went by.
  std::size_t fingerprint = 0;
};

/// Gives its node the size that the node's group, text or element asks for.
class SizeFitter : public LayoutController {
 public:
  enum class Fit { Unconstrained, MinSize, PreferredSize };

  explicit SizeFitter(Fit horizontal = Fit::Unconstrained, Fit vertical = Fit::Unconstrained)
      : horizontal(horizontal), vertical(vertical) {}

  Fit horizontal;
  Fit vertical;

  void Arrange(LayoutAxis axis) override;
};

}  // namespace engine
