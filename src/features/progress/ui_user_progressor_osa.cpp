/*
 * Scrolls through a track's milestones in a list that reuses its rows, and draws the progress over
 * the cells in sight. The list calls OnFill, which has the row's holder choose and fill a cell;
 * the size that the cell needs waits in sizeRequests until OnLateFrame applies it. Scrolling,
 * changed rows and applied sizes lead to OnScrolled, which gathers the visible cells before the
 * fill is drawn. Focus does nothing until OnFirstFrame has set initialized.
 */
#include "features/progress/ui_user_progressor_osa.h"

#include <algorithm>

#include "core/extensions/list_ext.h"
#include "features/progress/progress_fill.h"
#include "features/progress/user_progress.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

constexpr float kFocusSeconds = 0.5f;
// Ties PlainRow, which creates the child, to CollectViews, which looks it up; a row template
// without such a child holds its cells directly.
constexpr std::string_view kContainer = "Container";

int ValueOf(int statId) { return UserData::Stat(statId).AsInt(); }

Template PlainRow() {
  return Template("Progress Row", [](Node& row) { row.AddChild(std::string(kContainer)).Stretch(); });
}

}  // namespace

// A row

void ProgressDetailViewHolder::CollectViews() {
  if (Container) return;
  Container = node->FindDeep(kContainer);
  if (!Container) Container = node;
}

Ref<UIStatProgress> ProgressDetailViewHolder::CellFor(const kivra::ProgressDetail& step) {
  const Template& own = step.customTemplate;
  // A row keeps one default cell and one for each custom template name it has met, so a reused row
  // switches between cells instead of instantiating them again.
  Ref<UIStatProgress>& cell = own ? progressNodes[own.Name()] : defaultNode;
  if (!cell) {
    const Template& recipe = own ? own : list->statProgress;
    if (!recipe) return nullptr;
    cell = recipe.Instantiate(Container).GetInChildren<UIStatProgress>(Inactive::Include);
  }
  return cell;
}

void ProgressDetailViewHolder::SetData(std::shared_ptr<StatProgressGroup> group,
                                       std::shared_ptr<kivra::ProgressDetail> step) {
  CollectViews();
  ProgressDetail = std::move(step);
  const Ref<UIStatProgress> cell = CellFor(*ProgressDetail);
  if (UIProgressNode && UIProgressNode != cell) UIProgressNode->node->SetActive(false);
  UIProgressNode = cell;
  if (!cell) return;

  cell->node->SetActive(true);
  cell->SetData(std::move(group), ProgressDetail);
  // The insertion succeeds only for an id that is not in the set yet, so filling a row with a step
  // already there does not replay the animation.
  if (animateds->insert(ProgressDetail->id).second) cell->PlayShowAnimation();
  SizeDelta = cell->node->Size();
  RequestUpdateSize = true;
}

// The list

void UIUserProgressorOSA::OnCreate() {
  if (!focusButton) return;
  focusButton->node->SetActive(false);
  focusButton->onClick.Connect(this, [this] { Focus(kFocusSeconds); });
}

void UIUserProgressorOSA::OnFirstFrame() {
  RecyclingList& list = List();
  list.rowTemplate = parameters.itemTemplate ? parameters.itemTemplate : PlainRow();
  list.rowSize = parameters.defaultItemSize;
  list.onFill.Connect(this, &UIUserProgressorOSA::OnFill);
  list.onScrolled.Connect(this, [this](Vec2) {
    if (IsActiveAndEnabled()) OnScrolled();
  });
  list.onVisibleRowsChanged.Connect(this, [this] {
    if (IsActiveAndEnabled()) OnScrolled();
  });
  if (!LoadProgresses()) return;
  list.Reset(ListExt::Count(progresses));
  initialized = true;
  Focus(0);
}

void UIUserProgressorOSA::OnEnable() {
  // An enable that comes before the first frame stops here, as the list has no rows until
  // OnFirstFrame resets it.
  if (!LoadProgresses() || !initialized) return;
  currentValue = ValueOf(groupDetail->statId);
  UpdateVisibleItems();
  if (fillBar) DrawProgressFill(visibleItems, currentValue, *fillBar, cursor, currentValueText);
  for (const auto& cell : visibleItems) cell->UpdateUI();
  Focus(0);
}

void UIUserProgressorOSA::Focus(float seconds) {
  if (!initialized || progresses.empty()) return;
  int index = 0;
  for (int i = 0; i < ListExt::Count(progresses); ++i) {
    // The last step at or below the value wins: with steps at 10, 20 and 30 and a value of 25 the
    // index is 1. It stays 0 when none is reached.
    if (progresses[i]->requireValue <= currentValue) index = i;
  }
  const RecyclingList::Placement placement{0.5f, focusInset};
  if (seconds <= 0) {
    List().JumpTo(index, placement);
  } else {
    List().ScrollTo(index, seconds, placement);
  }
}

// Rows

void UIUserProgressorOSA::OnFill(Node& row, int index) {
  ProgressDetailViewHolder& holder = row.GetOrAdd<ProgressDetailViewHolder>();
  holder.list = this;
  holder.SetData(group, progresses[index]);
  if (holder.RequestUpdateSize) RequestSize(index, holder);
}

void UIUserProgressorOSA::RequestSize(int index, ProgressDetailViewHolder& holder) { sizeRequests[index] = &holder; }

/// A row that has asked for its cell's size gets it here, and the rows in sight are looked at once more.
void UIUserProgressorOSA::OnLateFrame() {
  if (sizeRequests.empty()) return;
  const bool across = List().direction == RecyclingList::Direction::LeftToRight ||
                      List().direction == RecyclingList::Direction::RightToLeft;
  bool resized = false;
  // The map is emptied before the sizes are applied, so a request raised meanwhile waits for a
  // later frame and cannot disturb this loop.
  for (const auto& [index, holder] : std::exchange(sizeRequests, {})) {
    if (!holder || !holder->RequestUpdateSize) continue;
    holder->RequestUpdateSize = false;
    const float size = across ? holder->SizeDelta.x : holder->SizeDelta.y;
    if (size <= 0 || index >= List().Count()) continue;
    auto [applied, isNew] = appliedSizes.try_emplace(index, size);
    // A row set to 120 and filled again at 120 is skipped, while 150 is stored and set. Without
    // this, each refill would resize the list and look at the rows again.
    if (!isNew && applied->second == size) continue;
    applied->second = size;
    List().SetRowSize(index, size);
    resized = true;
  }
  if (resized) OnScrolled();
}

void UIUserProgressorOSA::UpdateVisibleItems() {
  visibleItems.clear();
  std::vector<Ref<ProgressDetailViewHolder>> holders;
  for (const auto& row : List().VisibleRows()) {
    if (!row.node) continue;
    const auto holder = row.node->Get<ProgressDetailViewHolder>();
    if (!holder || !holder->UIProgressNode) continue;
    holders.push_back(holder);
    visibleItems.push_back(holder->UIProgressNode);
  }

  const ProgressSpan span = SpanOf(visibleItems);
  minValue = span.minValue;
  maxValue = span.maxValue;
  for (const auto& holder : holders) {
    if (span.minCell && holder->UIProgressNode == span.minCell) minView = holder;
    if (span.maxCell && holder->UIProgressNode == span.maxCell) maxView = holder;
  }
  // With no cell in sight, the half steps keep their last values.
  if (span.minCell) minHalfStepToNext = span.minCell->Detail()->StepToNext() / 2;
  if (span.maxCell) maxHalfStepToNext = span.maxCell->Detail()->StepToNext() / 2;
  std::ranges::stable_sort(visibleItems, {}, &UIStatProgress::RequireValue);
}

void UIUserProgressorOSA::OnScrolled() {
  if (!groupDetail) return;
  currentValue = ValueOf(groupDetail->statId);
  UpdateVisibleItems();
  // Hidden before the returns below, so that no cursor is left standing when the value is out of
  // sight.
  if (cursor) cursor->SetActive(false);
  if (!fillBar) return;
  // The drawn span reaches half a step past the outer cells. With cells from 100 to 300 and half
  // steps of 25 and 50, values from 75 to 350 are drawn; 74 gives an empty bar and 351 a full one,
  // both with the focus button.
  const bool before = minValue - minHalfStepToNext > currentValue;
  const bool beyond = currentValue > maxValue + maxHalfStepToNext;
  if (before || beyond) {
    fillBar->fillAmount = beyond ? 1.f : 0.f;
    if (focusButton) focusButton->node->SetActive(true);
    return;
  }
  DrawProgressFill(visibleItems, currentValue, *fillBar, cursor, currentValueText);
  if (focusButton) focusButton->node->SetActive(false);
}

}  // namespace kivra
