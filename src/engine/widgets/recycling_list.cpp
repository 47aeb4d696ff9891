/*
 * Stores the start and size of each row, but gives nodes only to those in the viewport.
 * `FitContent` sizes the content from the spans, and `UpdateRows` then compares the scroll
 * position with the rows that have nodes. Scrolling gets there through `OnMoved`. Nodes of rows
 * that leave go to `spareNodes`, from which `TakeNode` serves new ones. Spans stay sorted by start
 * and rows by index, as both are searched by halving.
 */
#include "engine/widgets/recycling_list.h"

#include "engine/render/mask.h"

namespace engine {
namespace {

/// A row that overlaps the viewport by less is out of sight.
constexpr float kSliver = 0.01f;

}  // namespace

int RecyclingList::Along() const {
  return direction == Direction::TopToBottom || direction == Direction::BottomToTop ? 1 : 0;
}

bool RecyclingList::IsReversed() const {
  return direction == Direction::BottomToTop || direction == Direction::RightToLeft;
}

float RecyclingList::StartAnchor() const {
  return direction == Direction::TopToBottom || direction == Direction::RightToLeft ? 1 : 0;
}

// Offsets count from the top left, so a reversed list begins at the far end: with a range of 500,
// an offset of 500 means nothing scrolled yet.
float RecyclingList::Scrolled() const { return (IsReversed() ? Range() - Offset() : Offset())[Along()]; }

void RecyclingList::Reset(int count) {
  StopMovement();
  // The list is emptied before the handlers of `onRowHidden` run, so they find no old rows in it.
  for (const Row& row : std::exchange(rows, {})) PutAway(row);
  spans.clear();
  AddSpans(count);
  // Setting the offset also shows the new rows, by way of `OnMoved`, even if nothing moves.
  SetOffset(Clamped(Offset()));
}

void RecyclingList::Append(int count) {
  AddSpans(count);
  UpdateRows();
}

void RecyclingList::AddSpans(int count) {
  for (int added = 0; added < count; ++added) {
    const float start = spans.empty() ? paddingStart : spans.back().End() + spacing;
    // `Count()` is still the index of the row being added. With a start padding of 10, sizes of
    // 100 and a spacing of 5, rows start at 10, 115 and 220.
    spans.push_back({start, sizeOfRow ? sizeOfRow(Count()) : rowSize});
  }
  FitContent();
}

void RecyclingList::SetRowSize(int index, float size) {
  // Later rows shift by the difference, so their gaps stay the same. `at` throws for an index out
  // of range.
  const float growth = size - std::exchange(spans.at(index).size, size);
  for (int later = index + 1; later < Count(); ++later) spans[later].start += growth;
  FitContent();
  for (const Row& row : rows) Place(row);
  UpdateRows();
}

void RecyclingList::Refill() {
  // Goes through a copy because handlers may change the rows, and skips a row whose node has been
  // given up since.
  for (const Row& row : std::vector(rows)) {
    if (row.node && RowAt(row.index) == row.node) onFill.Raise(*row.node, row.index);
  }
}

Ref<Node> RecyclingList::RowAt(int index) const {
  const auto row = std::ranges::find(rows, index, &Row::index);
  return row == rows.end() ? nullptr : row->node;
}

Vec2 RecyclingList::OffsetFor(int index, Placement placement) const {
  if (spans.empty()) return Offset();
  const Span& span = spans[std::clamp(index, 0, Count() - 1)];
  // A row at 1000 of size 100, with pivot and offset at 0.5 in a viewport of 400, gives 1000 + 50
  // - 200 = 850, which centres it.
  const Vec2 scrolled(span.start + span.size * placement.pivot - node->Size()[Along()] * placement.offset);
  return Clamped(IsReversed() ? Range() - scrolled : scrolled);
}

void RecyclingList::JumpTo(int index, Placement placement) {
  // The range used for clamping must match the viewport's present size.
  FitContent();
  StopMovement();
  SetOffset(OffsetFor(index, placement));
}

void RecyclingList::ScrollTo(int index, float seconds, Placement placement, Callback<float> onProgress) {
  FitContent();
  GlideTo(OffsetFor(index, placement), seconds, std::move(onProgress));
}

void RecyclingList::OnCreate() {
  ScrollView::OnCreate();
  node->GetOrAdd<Mask>();
}

void RecyclingList::OnLateFrame() {
  if (content && node->Size() != fittedViewport) {
    FitContent();
    UpdateRows();
  }
  ScrollView::OnLateFrame();
}

void RecyclingList::OnMoved() { UpdateRows(); }

void RecyclingList::FitContent() {
  if (!content) content = node->AddChild("Content");
  vertical = Along() == 1;
  horizontal = !vertical;
  fittedViewport = node->Size();
  Vec2 size(0);
  // Content is never shorter than the viewport, so a short list rests at its start.
  size[Along()] = std::max(spans.empty() ? 0 : spans.back().End() + paddingEnd, fittedViewport[Along()]);
  Vec2 pivot = Anchor::kCentre;
  // With the pivot on the starting edge, added rows extend the content away from it and those in
  // sight stay put.
  pivot[Along()] = StartAnchor();
  AnchorAtStart(*content).SetPivot(pivot).SetSizeDelta(size);
}

Node& RecyclingList::AnchorAtStart(Node& target) const {
  Vec2 min(0), max(1);
  min[Along()] = max[Along()] = StartAnchor();
  return target.SetAnchors(min, max);
}

void RecyclingList::UpdateRows() {
  // Handlers may change the list, so rows are exchanged one by one until nothing is left to do.
  if (std::exchange(updating, true)) return;
  bool changed = false;
  Guarded(this, [&] {
    while (ExchangeRow()) changed = true;
  });
  // Cleared before the signal, so that a handler's own changes get a full update.
  updating = false;
  if (changed) onVisibleRowsChanged.Raise();
}

bool RecyclingList::ExchangeRow() {
  const float near = Scrolled() + kSliver;
  const float far = Scrolled() + node->Size()[Along()] - kSliver;
  const auto countWhile = [this](auto holds) {
    return static_cast<int>(std::ranges::partition_point(spans, holds) - spans.begin());
  };
  // Rows of 100 without gaps, scrolled by 250 in a viewport of 300: rows 0 and 1 end before 250.01
  // and rows 0 to 5 start before 549.99, so 2 to 5 are shown.
  const int first = countWhile([=](const Span& span) { return span.End() < near; });
  const int end = countWhile([=](const Span& span) { return span.start < far; });

  // Rows are put away before others are shown, so that their nodes can be reused.
  const auto gone = std::ranges::find_if(rows, [=](const Row& row) { return row.index < first || row.index >= end; });
  if (gone != rows.end()) {
    // Copied because erasing invalidates the iterator.
    const Row row = *gone;
    rows.erase(gone);
    PutAway(row);
    return true;
  }
  for (int index = first; index < end; ++index) {
    if (std::ranges::binary_search(rows, index, {}, &Row::index)) continue;
    Show(index);
    return true;
  }
  return false;
}

void RecyclingList::Show(int index) {
  Node& rowNode = TakeNode(templateOfRow ? templateOfRow(index) : rowTemplate);
  const Row row{index, rowNode};
  // Inserted before `onFill`, so that `RowAt` already finds the row in a handler.
  rows.insert(std::ranges::lower_bound(rows, index, {}, &Row::index), row);
  Place(row);
  rowNode.SetActive(true);
  onFill.Raise(rowNode, index);
}

void RecyclingList::PutAway(const Row& row) {
  if (!row.node) return;
  onRowHidden.Raise(*row.node, row.index);
  // A tween left running would go on changing the node after it has been given to another row.
  Tween::KillAll(row.node);
  row.node->SetActive(false);
  spareNodes.push_back(row.node);
}

void RecyclingList::Place(const Row& row) const {
  if (!row.node) return;
  const Span& span = spans[row.index];
  const float pivot = row.node->Pivot()[Along()];
  Vec2 size(0), position(0);
  size[Along()] = span.size;
  // Positions run backwards from an anchor of 1: a row at 110 of size 100 with its pivot halfway
  // lies at 160 from anchor 0 and at -210 + 50 = -160 from anchor 1.
  position[Along()] = (StartAnchor() == 0 ? span.start : -span.End()) + span.size * pivot;
  AnchorAtStart(*row.node).SetSizeDelta(size).SetPosition(position);
}

Node& RecyclingList::TakeNode(const Template& recipe) {
  const auto spare =
      std::ranges::find_if(spareNodes, [&](const auto& each) { return each && each->Source() == recipe; });
  if (spare == spareNodes.end()) return recipe.Instantiate(content);
  Node& taken = **spare;
  spareNodes.erase(spare);
  return taken;
}

}  // namespace engine
