#pragma once

#include <functional>
#include <vector>

#include "engine/widgets/scroll_view.h"

namespace engine {

/// A list of any length that keeps only the rows in sight alive. Its node is the viewport, which it masks;
/// it makes its own content. Rows are stretched across the list and anchored to the edge where it starts.
class RecyclingList : public ScrollView {
 public:
  enum class Direction { TopToBottom, BottomToTop, LeftToRight, RightToLeft };

  struct Row {
    int index;
    Ref<Node> node;
  };

  /// Where a row comes to rest: the point `pivot` of the row lies at the point `offset` of the viewport. Both are
  /// shares, from 0 on the side where the list starts to 1.
  struct Placement {
    float offset;
    float pivot;
  };

  Direction direction = Direction::TopToBottom;
  Template rowTemplate;
  /// Along the list.
  float rowSize = 100;
  float spacing = 0;
  float paddingStart = 0;
  float paddingEnd = 0;
  /// Optional, for rows that differ; asked with the row's index.
  std::function<float(int)> sizeOfRow;
  std::function<Template(int)> templateOfRow;

  /// A node is to show the row of that index.
  Signal<Node&, int> onFill;
  /// The node is about to be put away.
  Signal<Node&, int> onRowHidden;
  Signal<> onVisibleRowsChanged;

  int Count() const { return static_cast<int>(spans.size()); }
  /// Replaces all rows and fills those in sight before it returns. The list stops, and stays where it is if it can.
  void Reset(int count);
  /// Adds rows at the end without disturbing a drag or a fling.
  void Append(int count);
  void SetRowSize(int index, float size);
  /// Fills the rows in sight again.
  void Refill();

  /// In order.
  const std::vector<Row>& VisibleRows() const { return rows; }
  /// Nothing while the row is out of sight.
  Ref<Node> RowAt(int index) const;

  void JumpTo(int index, Placement placement = {});
  void ScrollTo(int index, float seconds, Placement placement = {}, Callback<float> onProgress = {});

  void OnCreate() override;
  void OnLateFrame() override;

 protected:
  void OnMoved() override;

 private:
  /// Measured from the start of the list.
  struct Span {
    float start;
    float size;
    float End() const { return start + size; }
  };

  /// 0 for x, 1 for y.
  int Along() const;
  /// The list starts at the bottom or the right, where `Offset()` ends.
  bool IsReversed() const;
  /// The point of the viewport where the list starts, as an anchor along it.
  float StartAnchor() const;
  float Scrolled() const;
  Vec2 OffsetFor(int index, Placement placement) const;

  void AddSpans(int count);
  void FitContent();
  Node& AnchorAtStart(Node& target) const;
  void UpdateRows();
  /// Puts one row away or shows one; false when the rows are as they should be.
  bool ExchangeRow();
  void Show(int index);
  void PutAway(const Row& row);
  void Place(const Row& row) const;
  Node& TakeNode(const Template& recipe);

  std::vector<Span> spans;
  std::vector<Row> rows;
  std::vector<Ref<Node>> spareNodes;
  Vec2 fittedViewport{0};
  bool updating = false;
};

}  // namespace engine
