/*
 * Hands a node's size out to its children, one axis at a time, in lines or in a grid. `Measure`
 * says what the children and padding need, and `Arrange` spends the size the node has by then, so
 * an axis must be settled before it is arranged. A line measures its items the same way in both
 * steps, which makes the shares add up. The grid sets cell sizes in the horizontal pass and places
 * in the vertical one, once both sides are known.
 */
#include "engine/widgets/layout_groups.h"

#include "engine/render/text.h"

namespace engine {
namespace {

/// Lets a cell in that misses by a rounding error.
constexpr float kFitTolerance = 0.001f;

LayoutAxis Across(LayoutAxis axis) { return axis == kHorizontal ? kVertical : kHorizontal; }
// 7 by 3 gives 6 / 3 + 1 = 3. Adding `divisor - 1` first would overflow for the largest int, which
// `Capacity` can return. The divisor must not be 0.
int DivideRoundingUp(int count, int divisor) { return count == 0 ? 0 : (count - 1) / divisor + 1; }

}  // namespace

// Measuring and arranging both go through this list, so a child left out takes neither room nor a
// gap.
std::vector<Node*> LayoutGroup::Items() const {
  std::vector<Node*> items;
  items.reserve(node->ChildCount());
  for (const auto& child : node->ChildrenInPlace()) {
    if (!child->IsActiveSelf() || child->IsBeingDestroyed()) continue;
    const Ref<LayoutElement> element = child->Get<LayoutElement>();
    if (!element || !element->ignoreLayout) items.push_back(child.get());
  }
  return items;
}

// Anchors count y up from the bottom while offsets run down from the top, hence the flip: an
// alignment y of 1 puts no spare room before the children.
float LayoutGroup::AlignmentAlong(LayoutAxis axis) const { return axis == kHorizontal ? alignment.x : 1 - alignment.y; }

float LayoutGroup::StartOffset(LayoutAxis axis, float extent) const {
  // With a width of 300, padding of 10 on each side and an extent of 180, centring gives 10 + 100
  // * 0.5 = 60. An extent larger than the room makes the spare part negative.
  return padding.Start(axis) + (node->Size()[axis] - padding.Total(axis) - extent) * AlignmentAlong(axis);
}

void LayoutGroup::Place(Node& item, LayoutAxis axis, float offset, float size) {
  // Read before the anchors move, so that the other axis keeps the size it has now.
  Vec2 both = item.Size();
  both[axis] = size;
  item.SetAnchor(Anchor::kTopLeft).SetSizeDelta(both);
  if (axis == kHorizontal) {
    item.SetX(offset + size * item.Pivot().x);
  } else {
    // y points up, and the position is that of the pivot: an offset of 20 and a size of 50 with
    // the pivot halfway give -20 - 25 = -45.
    item.SetY(-offset - size * (1 - item.Pivot().y));
  }
}

LayoutSize LineLayout::MeasureItem(const Node& item, LayoutAxis axis) const {
  const float own = item.Size()[axis];
  const bool expands = axis == kHorizontal ? expandWidth : expandHeight;
  // An item that the group doesn't control has the same minimum and preferred size, so it never
  // shrinks below its own.
  LayoutSize size = Controls(axis) ? Layout::Measure(item, axis) : LayoutSize{own, own};
  if (expands) size.flexible = std::max(size.flexible, 1.f);
  // A plain picture asks for nothing, and keeps its size.
  if (Controls(axis) && size.preferred == 0 && size.flexible == 0 && !item.Get<LayoutGroup>() && !item.Get<Text>())
    return {own, own};
  return size;
}

LayoutSize LineLayout::Measure(LayoutAxis axis) const {
  const std::vector<Node*> items = Items();
  const auto combine = [&](float total, float each) {
    return axis == direction ? total + each : std::max(total, each);
  };
  LayoutSize total;
  for (const Node* item : items) {
    const LayoutSize size = MeasureItem(*item, axis);
    total = {combine(total.min, size.min), combine(total.preferred, size.preferred),
             combine(total.flexible, size.flexible)};
  }
  // The check for an empty list also keeps the unsigned `size() - 1` from wrapping round.
  const float gaps = axis == direction && !items.empty() ? spacing * (items.size() - 1) : 0;
  total.min += gaps + padding.Total(axis);
  total.preferred += gaps + padding.Total(axis);
  return total;
}

void LineLayout::Arrange(LayoutAxis axis) { axis == direction ? ArrangeAlong() : ArrangeAcross(axis); }

void LineLayout::ArrangeAlong() {
  const LayoutSize total = Measure(direction);
  const float room = node->Size()[direction];
  // Each item goes the same share of the way from its minimum to its preferred size. With totals
  // of 100 and 200 and a room of 150 that is half. Gaps and padding are in both totals, so they
  // cancel out.
  const float granted = InverseLerp(total.min, total.preferred, room);
  // Without a flexible item the spare room isn't handed out, but left for the alignment.
  const float spare = total.flexible > 0 ? std::max(room - total.preferred, 0.f) : 0;
  const float used = Lerp(total.min, total.preferred, granted) + spare;

  // What overflows does so at the far end, where scrolling reaches it.
  float offset = std::max(StartOffset(direction, used - padding.Total(direction)), padding.Start(direction));
  for (Node* item : Items()) {
    const LayoutSize size = MeasureItem(*item, direction);
    // A spare of 90 between items with flexible sizes 1 and 2 is split into 30 and 60. Spare room
    // implies a flexible total above 0, so the division holds.
    const float share = spare > 0 ? spare * size.flexible / total.flexible : 0;
    const float slot = Lerp(size.min, size.preferred, granted) + share;
    PlaceInSlot(*item, direction, offset, slot);
    offset += slot + spacing;
  }
}

void LineLayout::ArrangeAcross(LayoutAxis axis) {
  const float room = node->Size()[axis] - padding.Total(axis);
  for (Node* item : Items()) {
    const LayoutSize size = MeasureItem(*item, axis);
    // The minimum wins over the room: with a room of 80, a preferred size of 120 and a minimum of
    // 100, the slot is 100 and overflows.
    const float slot = std::max(size.flexible > 0 ? room : std::min(room, size.preferred), size.min);
    PlaceInSlot(*item, axis, StartOffset(axis, slot), slot);
  }
}

void LineLayout::PlaceInSlot(Node& item, LayoutAxis axis, float offset, float slot) const {
  const float size = Controls(axis) ? slot : item.Size()[axis];
  // An item that keeps its own size is aligned within its slot: 40 in a slot of 100, centred,
  // starts 30 further on.
  Place(item, axis, offset + (slot - size) * AlignmentAlong(axis), size);
}

float GridLayout::Extent(LayoutAxis axis, int cells) const {
  // Gaps lie only between cells: 3 cells of 100 with a spacing of 10 take 320.
  return cells * cellSize[axis] + std::max(cells - 1, 0) * spacing[axis];
}

int GridLayout::Capacity(LayoutAxis axis, int itemCount) const {
  if (constraint != Constraint::Flexible) {
    const LayoutAxis fixed = constraint == Constraint::FixedColumnCount ? kHorizontal : kVertical;
    const int count = std::max(constraintCount, 1);
    return axis == fixed ? count : std::max(DivideRoundingUp(itemCount, count), 1);
  }
  const float pitch = cellSize[axis] + spacing[axis];
  // Cells that don't advance would never fill the line, so there is no limit.
  if (pitch <= 0) return std::numeric_limits<int>::max();
  // The last cell needs no gap, so one spacing is added to the room: 320 holds (320 + 10) / 110 =
  // 3 cells of 100 spaced by 10. The result is at least 1 because callers divide by it.
  return std::max(Saturate<int>((node->Size()[axis] - padding.Total(axis) + spacing[axis] + kFitTolerance) / pitch), 1);
}

LayoutSize GridLayout::Measure(LayoutAxis axis) const {
  const int count = static_cast<int>(Items().size());
  const auto sizeOf = [&](int cells) { return padding.Total(axis) + Extent(axis, cells); };
  if (constraint == Constraint::Flexible && axis == startAxis) {
    // Prefers a roughly square grid: 7 items ask for 3 cells a line.
    return {sizeOf(1), sizeOf(Saturate<int>(std::ceil(std::sqrt(count))))};
  }
  const float size =
      sizeOf(axis == startAxis ? Capacity(axis, count) : DivideRoundingUp(count, Capacity(startAxis, count)));
  return {size, size};
}

void GridLayout::Arrange(LayoutAxis axis) {
  const std::vector<Node*> items = Items();
  const int count = static_cast<int>(items.size());
  if (axis == kHorizontal) {
    for (Node* item : items) item->SetAnchor(Anchor::kTopLeft).SetSizeDelta(cellSize);
    return;
  }

  // Limiting the line to the item count aligns a single short line by the cells it has, and keeps
  // an unlimited capacity out of `Extent`.
  const int perLine = std::min(Capacity(startAxis, count), std::max(count, 1));
  const int lines = DivideRoundingUp(count, perLine);
  const auto place = [&](Node& item, LayoutAxis along, int cell, int cells) {
    const Corner corner = along == kHorizontal ? Corner::UpperRight : Corner::LowerLeft;
    // Mirrors the cell, so that 0 of 4 becomes 3. `UpperRight` does so for columns, `LowerLeft`
    // for rows and `LowerRight` for both.
    if (startCorner == corner || startCorner == Corner::LowerRight) cell = cells - 1 - cell;
    const float offset = StartOffset(along, Extent(along, cells)) + cell * (cellSize[along] + spacing[along]);
    Place(item, along, offset, cellSize[along]);
  };
  for (int i = 0; i < count; ++i) {
    const int line = i / perLine;
    place(*items[i], startAxis, i % perLine, AlignedLength(std::min(perLine, count - line * perLine), perLine));
    place(*items[i], Across(startAxis), line, lines);
  }
}

}  // namespace engine
