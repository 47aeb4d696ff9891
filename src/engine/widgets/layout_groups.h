#pragma once

#include <vector>

#include "engine/widgets/layout.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;

  static constexpr Padding All(float each) { return {each, each, each, each}; }
  /// Left or top.
  float Start(LayoutAxis axis) const { return axis == kHorizontal ? left : top; }
  float Total(LayoutAxis axis) const { return axis == kHorizontal ? left + right : top + bottom; }
};

/// Places the active children of its node, whose anchors it moves to the top left corner.
class LayoutGroup : public LayoutController {
 public:
  Padding padding;
  /// Where the children gather when there is room to spare: one of `Anchor`.
  Vec2 alignment = Anchor::kCentre;

  virtual LayoutSize Measure(LayoutAxis axis) const = 0;

 protected:
  /// The children that take part.
  std::vector<Node*> Items() const;
  /// The share of spare room that lies before the children.
  float AlignmentAlong(LayoutAxis axis) const;
  /// How far from the left or top edge a block of that extent begins.
  float StartOffset(LayoutAxis axis, float extent) const;
  /// `offset` is from the left or top edge.
  static void Place(Node& item, LayoutAxis axis, float offset, float size);
};

/// What rows and columns share. Children keep their own sizes unless the group controls them.
class LineLayout : public LayoutGroup {
 public:
  float spacing;
  /// The children get the size that they ask for, as far as there is room. One that asks for nothing keeps its own.
  bool controlWidth = false;
  bool controlHeight = false;
  /// The children share out the spare room.
  bool expandWidth = false;
  bool expandHeight = false;

  LayoutSize Measure(LayoutAxis axis) const override;
  void Arrange(LayoutAxis axis) override;

 protected:
  LineLayout(LayoutAxis direction, float spacing) : spacing(spacing), direction(direction) {}

 private:
  bool Controls(LayoutAxis axis) const { return axis == kHorizontal ? controlWidth : controlHeight; }
  LayoutSize MeasureItem(const Node& item, LayoutAxis axis) const;
  void ArrangeAlong();
  void ArrangeAcross(LayoutAxis axis);
  void PlaceInSlot(Node& item, LayoutAxis axis, float offset, float slot) const;

  LayoutAxis direction;
};

/// Left to right.
class RowLayout : public LineLayout {
 public:
  explicit RowLayout(float spacing = 0) : LineLayout(kHorizontal, spacing) {}
};

/// Top to bottom.
class ColumnLayout : public LineLayout {
 public:
  explicit ColumnLayout(float spacing = 0) : LineLayout(kVertical, spacing) {}
};

/// Cells of one size, filled line by line.
class GridLayout : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100};
  Vec2 spacing{0};
  Corner startCorner = Corner::UpperLeft;
  /// The direction of a line.
  LayoutAxis startAxis = kHorizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  LayoutSize Measure(LayoutAxis axis) const override;
  void Arrange(LayoutAxis axis) override;

 protected:
  /// How many cells long a line that holds `cellsInLine` counts as when it is aligned. Here, as long as a full one.
  virtual int AlignedLength(int /*cellsInLine*/, int cellsInFullLine) const { return cellsInFullLine; }

 private:
  /// The columns or rows that there is room for.
  int Capacity(LayoutAxis axis, int itemCount) const;
  float Extent(LayoutAxis axis, int cells) const;
};

}  // namespace engine
