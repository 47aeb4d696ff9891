/*
 * Turns a stat's value into a position among milestone cells and fills a bar up to it.
 * LoadProgresses supplies the milestones in ascending order, which the search for the anchor cell
 * depends on. The position is found along the cells, carried through world space into the bar, and
 * used for both the fill and the cursor.
 */
#include "features/progress/progress_fill.h"

#include <algorithm>
#include <stdexcept>

#include "features/progress/user_progress.h"

namespace kivra {
namespace {

bool FillsFromFarEnd(const Image& image) {
  return image.fillOrigin == FillOrigin::Right || image.fillOrigin == FillOrigin::Top;
}

}  // namespace

// Empty and unbound cells are skipped. With none left, minValue stays at INT_MAX, above maxValue.
ProgressSpan SpanOf(const std::vector<Ref<UIStatProgress>>& cells) {
  ProgressSpan span;
  for (const auto& cell : cells) {
    if (!cell || !cell->Detail()) continue;
    const int require = cell->RequireValue();
    if (span.maxValue < require) {
      span.maxValue = Saturate<int>(require + static_cast<double>(static_cast<int>(cell->Detail()->StepToNext())));
      span.maxCell = cell;
    }
    if (require < span.minValue) {
      span.minValue = require;
      span.minCell = cell;
    }
  }
  return span;
}

/// The value stands between two cells in proportion to the way from one step to the next, half a step along each.
void DrawProgressFill(const std::vector<Ref<UIStatProgress>>& cells, int currentValue, Image& fillBar, Ref<Node> cursor,
                      Ref<Text> currentValueText) {
  if (cells.empty()) return;
  const bool horizontal = fillBar.fillMethod == FillMethod::Horizontal;
  if (!horizontal && fillBar.fillMethod != FillMethod::Vertical) {
    throw std::invalid_argument(Format("Fill Method {0} is not supported!!", static_cast<int>(fillBar.fillMethod)));
  }
  const int axis = horizontal ? 0 : 1;
  const bool fromFar = FillsFromFarEnd(fillBar);

  std::size_t anchorIndex = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The last cell not above the value wins. Below the first milestone the index stays 0 and
    // delta turns negative, which places the point before that cell.
    if (cells[i]->RequireValue() <= currentValue) anchorIndex = i;
  }
  const UIStatProgress& anchor = *cells[anchorIndex];
  const UIStatProgress* next = anchorIndex + 1 < cells.size() ? cells[anchorIndex + 1].Get() : nullptr;

  const float delta = static_cast<float>(currentValue - anchor.RequireValue());
  const float step = anchor.Detail()->StepToNext();
  Vec2 offset{0};
  // Also keeps the division below from dividing by zero.
  if (step != 0) {
    const float a = std::min(step / 2, delta);
    const float b = std::max(delta - step / 2, 0.f);
    const float anchorLength = anchor.node->Size()[axis];
    const float nextLength = next ? next->node->Size()[axis] : anchorLength;
    // With a step of 50, a delta of 40 and lengths of 200 and 300, a is 25 and b is 15, so the
    // offset is (5000 + 4500) / 50 = 190.
    offset[axis] = (a * anchorLength + b * nextLength) / step;
    if (fromFar) offset = -offset;
  }

  Node& bar = *fillBar.node;
  const Vec2 local = bar.WorldToLocal(anchor.node->LocalToWorld(offset));
  const float length = bar.Size()[axis];
  const float pivot = length * bar.Pivot()[axis];
  // On a bar 400 long with its pivot in the middle, a local -50 gives 150, a fill of 0.375; from
  // the far end it gives 250, or 0.625.
  const float position = fromFar ? pivot - local[axis] : local[axis] + pivot;
  fillBar.fillAmount = length > 0 ? Clamp01(position / length) : 0.f;

  if (currentValueText) currentValueText->SetText(std::to_string(currentValue));
  if (!cursor) return;
  cursor->SetActive(true);
  const Vec2 at = cursor->Parent() ? cursor->Parent()->WorldToLocal(bar.LocalToWorld(local)) : local;
  Vec2 kept = cursor->LocalPosition();
  // Only the bar's axis changes, so the cursor keeps its place across the bar.
  kept[axis] = at[axis];
  cursor->SetLocalPosition(kept);
}

bool UITrackList::LoadProgresses() {
  // A track once found is kept, so a later change of `stat` has no effect.
  if (groupDetail) return true;
  if (stat == kNoId) {
    Log::Error("Stat == -1");
    return false;
  }
  auto detail = StatProgressAsset::Ins()->FindGroup(stat);
  if (!detail) return false;
  if (const auto linked = detail->LinkedGroup()) detail = linked;
  std::ranges::stable_sort(detail->progresses, {}, &ProgressDetail::requireValue);
  groupDetail = detail;
  progresses = detail->progresses;
  group = UserProgress::Ins()->FindGroup(detail->id);
  return true;
}

}  // namespace kivra
