/*
 * Feeds a track's steps to a recycling list and fills a bar according to the cells in sight.
 * OnFirstFrame hands the list its callbacks before Reset gives it the row count, and then jumps to
 * the last step reached. When the visible rows change, their cells and value range are gathered at
 * once, but the bar waits a frame for OnScrolled. Scrolling compares with the stored
 * `currentValue`, which OnFirstFrame and OnEnable read from the stat.
 */
#include "features/progress/ui_user_progressor_scroller.h"

#include <algorithm>

#include "core/extensions/list_ext.h"
#include "features/progress/progress_fill.h"
#include "features/progress/user_progress.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

constexpr float kFocusSeconds = 0.5f;
constexpr RecyclingList::Placement kMiddle{0.5f, 0.5f};

int ValueOf(int statId) { return UserData::Stat(statId).AsInt(); }

}  // namespace

// Set-up

void UIUserProgressorScroller::OnCreate() {
  if (!focusButton) return;
  focusButton->node->SetActive(false);
  focusButton->onClick.Connect(this, [this] { Focus(kFocusSeconds); });
}

void UIUserProgressorScroller::OnFirstFrame() {
  RecyclingList& list = List();
  // Without a `defaultTemplate` the list keeps its own `rowTemplate`, which TemplateOf falls back
  // on.
  if (defaultTemplate) list.rowTemplate = defaultTemplate;
  list.templateOfRow = [this](int index) { return TemplateOf(index); };
  list.sizeOfRow = [this](int index) { return SizeOf(index); };
  list.onFill.Connect(this, &UIUserProgressorScroller::OnFill);
  list.onVisibleRowsChanged.Connect(this, &UIUserProgressorScroller::OnVisibleRowsChanged);
  list.onScrolled.Connect(this, [this](Vec2) {
    if (IsActiveAndEnabled()) OnScrolled();
  });
  if (!LoadProgresses()) return;
  currentValue = ValueOf(groupDetail->statId);
  list.Reset(ListExt::Count(progresses));
  Focus(0);
}

void UIUserProgressorScroller::OnEnable() {
  if (!groupDetail) return;
  currentValue = ValueOf(groupDetail->statId);
  DrawFill();
  for (const auto& cell : visibleViews) {
    if (cell) cell->UpdateUI();
  }
  Focus(0);
}

// Cells

Template UIUserProgressorScroller::TemplateOf(int index) const {
  const auto& custom = progresses[index]->customTemplate;
  return custom ? custom : List().rowTemplate;
}

/// A cell is as long as its template makes it.
float UIUserProgressorScroller::SizeOf(int index) {
  const Template recipe = TemplateOf(index);
  // Sizes are kept by template name, so a sample is made at most once for each name. The entry
  // starts at `rowSize` and stays there if the sample measures zero: with a `rowSize` of 100, a
  // sample of 140 gives 140, one of 0 gives 100.
  auto [entry, isNew] = templateSizes.try_emplace(recipe.Name(), List().rowSize);
  if (isNew && recipe) {
    Node& sample = recipe.Instantiate(node);
    // Out of sight before the frame is drawn; it goes at its end.
    sample.SetActive(false);
    const Vec2 size = sample.Size();
    sample.Destroy();
    const bool across = List().direction == RecyclingList::Direction::LeftToRight ||
                        List().direction == RecyclingList::Direction::RightToLeft;
    if ((across ? size.x : size.y) > 0) entry->second = across ? size.x : size.y;
  }
  return entry->second;
}

void UIUserProgressorScroller::OnFill(Node& row, int index) {
  const auto cell = row.GetInChildren<UIStatProgress>(Inactive::Include);
  if (!cell) return;
  row.SetActive(true);
  cell->SetData(group, progresses[index]);
  // `insert` reports true only for a new id, so a step scrolled away and filled again does not
  // replay its animation.
  if (animateds.insert(progresses[index]->id).second) cell->PlayShowAnimation();
}

void UIUserProgressorScroller::OnVisibleRowsChanged() {
  UpdateVisibleViews();
  pendingRedraw = true;
  // Stopping the earlier wait makes several changes within one frame end in a single redraw.
  redraw.Stop();
  redraw = RedrawNextFrame();
}

Routine UIUserProgressorScroller::RedrawNextFrame() {
  co_await NextFrame();
  // Cleared first, since OnScrolled returns at once while it is set.
  pendingRedraw = false;
  OnScrolled();
}

void UIUserProgressorScroller::UpdateVisibleViews() {
  visibleViews.clear();
  for (const auto& row : List().VisibleRows()) {
    if (!row.node || !row.node->IsActiveInHierarchy()) continue;
    if (const auto cell = row.node->GetInChildren<UIStatProgress>()) visibleViews.push_back(cell);
  }

  const ProgressSpan span = SpanOf(visibleViews);
  maxValue = span.maxValue;
  minValue = span.minValue;
  const Ref<UIStatProgress> maxCandidate = span.maxCell;
  const Ref<UIStatProgress> minCandidate = span.minCell;
  std::ranges::stable_sort(visibleViews, {}, &UIStatProgress::RequireValue);
  // A recycled cell may hold another step than before, so the halves are taken again each time.
  if (minCandidate) {
    minView = minCandidate;
    minHalfStepToNext = minView->Detail()->StepToNext() / 2;
  }
  if (maxCandidate) {
    maxView = maxCandidate;
    maxHalfStepToNext = maxView->Detail()->StepToNext() / 2;
  }
}

// Focus and fill

void UIUserProgressorScroller::Focus(float seconds) {
  if (progresses.empty()) return;
  int index = 0;
  for (int i = 0; i < ListExt::Count(progresses); ++i) {
    // The last match wins: with steps at 10, 20 and 30, a value of 25 gives index 1. A value below
    // them all leaves index 0.
    if (progresses[i]->requireValue <= currentValue) index = i;
  }
  if (seconds <= 0) {
    List().JumpTo(index, kMiddle);
  } else {
    List().ScrollTo(index, seconds, kMiddle);
  }
}

void UIUserProgressorScroller::OnScrolled() {
  if (!fillBar || pendingRedraw) return;
  // The range in sight reaches half a step past its outer cells. If the lowest needs 100 and its
  // step to the next is 40, values under 80 count as before, while 80 itself is still drawn.
  const bool before = minValue - minHalfStepToNext > currentValue;
  const bool beyond = currentValue > maxValue + maxHalfStepToNext;
  if (before || beyond) {
    fillBar->fillAmount = beyond ? 1.f : 0.f;
    if (focusButton) focusButton->node->SetActive(true);
    if (cursor) cursor->SetActive(false);
    return;
  }
  DrawFill();
  if (focusButton) focusButton->node->SetActive(false);
}

void UIUserProgressorScroller::DrawFill() {
  if (fillBar) DrawProgressFill(visibleViews, currentValue, *fillBar, cursor, currentValueText);
}

}  // namespace kivra
