#include "features/progress/ui_user_progressor_scroller.h"

#include <algorithm>

#include "core/extensions/list_ext.h"
#include "features/progress/user_progress.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

constexpr float kFocusSeconds = 0.5f;
constexpr RecyclingList::Placement kMiddle{0.5f, 0.5f};

int ValueOf(int statId) { return UserData::Stat(statId).AsInt(); }

bool FillsFromFarEnd(const Image& image) {
  return image.fillOrigin == FillOrigin::Right || image.fillOrigin == FillOrigin::Top;
}

}  // namespace

// Set-up

void UIUserProgressorScroller::OnCreate() {
  if (!focusButton) return;
  focusButton->node->SetActive(false);
  focusButton->onClick.Connect(this, [this] { Focus(kFocusSeconds); });
}

void UIUserProgressorScroller::OnFirstFrame() {
  RecyclingList& list = List();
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

bool UIUserProgressorScroller::LoadProgresses() {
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

// Cells

Template UIUserProgressorScroller::TemplateOf(int index) const {
  const auto& custom = progresses[index]->customTemplate;
  return custom ? custom : List().rowTemplate;
}

/// A cell is as long as its template makes it.
float UIUserProgressorScroller::SizeOf(int index) {
  const Template recipe = TemplateOf(index);
  auto [entry, isNew] = templateSizes.try_emplace(recipe.Name(), List().rowSize);
  if (isNew && recipe) {
    Node& sample = recipe.Instantiate(node);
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
  if (animateds.insert(progresses[index]->id).second) cell->PlayShowAnimation();
}

void UIUserProgressorScroller::OnVisibleRowsChanged() {
  UpdateVisibleViews();
  pendingRedraw = true;
  redraw.Stop();
  redraw = RedrawNextFrame();
}

Routine UIUserProgressorScroller::RedrawNextFrame() {
  co_await NextFrame();
  pendingRedraw = false;
  OnScrolled();
}

void UIUserProgressorScroller::UpdateVisibleViews() {
  visibleViews.clear();
  for (const auto& row : List().VisibleRows()) {
    if (!row.node || !row.node->IsActiveInHierarchy()) continue;
    if (const auto cell = row.node->GetInChildren<UIStatProgress>()) visibleViews.push_back(cell);
  }

  maxValue = 0;
  minValue = INT_MAX;
  Ref<UIStatProgress> maxCandidate;
  Ref<UIStatProgress> minCandidate;
  for (const auto& cell : visibleViews) {
    if (!cell->Detail()) continue;
    const int require = cell->RequireValue();
    if (maxValue < require) {
      maxValue = Saturate<int>(require + static_cast<double>(static_cast<int>(cell->Detail()->StepToNext())));
      maxCandidate = cell;
    }
    if (require < minValue) {
      minValue = require;
      minCandidate = cell;
    }
  }
  std::ranges::stable_sort(visibleViews, {}, &UIStatProgress::RequireValue);
  if (minCandidate && minCandidate != minView) {
    minView = minCandidate;
    minHalfStepToNext = minView->Detail()->StepToNext() / 2;
  }
  if (maxCandidate && maxCandidate != maxView) {
    maxView = maxCandidate;
    maxHalfStepToNext = maxView->Detail()->StepToNext() / 2;
  }
}

// Focus and fill

void UIUserProgressorScroller::Focus(float seconds) {
  if (progresses.empty()) return;
  int index = 0;
  for (int i = 0; i < ListExt::Count(progresses); ++i) {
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

/// The value stands between two cells in proportion to the way from one step to the next: half a step along each.
void UIUserProgressorScroller::DrawFill() {
  if (!fillBar || visibleViews.empty()) return;
  const bool horizontal = fillBar->fillMethod == FillMethod::Horizontal;
  if (!horizontal && fillBar->fillMethod != FillMethod::Vertical) {
    throw std::invalid_argument(Format("Fill Method {0} is not supported!!", static_cast<int>(fillBar->fillMethod)));
  }

  std::size_t anchorIndex = 0;
  for (std::size_t i = 0; i < visibleViews.size(); ++i) {
    if (visibleViews[i]->RequireValue() <= currentValue) anchorIndex = i;
  }
  const UIStatProgress& anchor = *visibleViews[anchorIndex];
  const UIStatProgress* next = anchorIndex + 1 < visibleViews.size() ? visibleViews[anchorIndex + 1].Get() : nullptr;

  const float delta = static_cast<float>(currentValue - anchor.RequireValue());
  const float step = anchor.Detail()->StepToNext();
  Vec2 offset{0};
  if (step != 0) {
    const float a = std::min(step / 2, delta);
    const float b = std::max(delta - step / 2, 0.f);
    const int axis = horizontal ? 0 : 1;
    const float anchorLength = anchor.node->Size()[axis];
    const float nextLength = next ? next->node->Size()[axis] : anchorLength;
    offset[axis] = (a * anchorLength + b * nextLength) / step;
    if (FillsFromFarEnd(*fillBar)) offset = -offset;
  }

  Node& bar = *fillBar->node;
  const Vec2 local = bar.WorldToLocal(anchor.node->LocalToWorld(offset));
  const Vec2 size = bar.Size();
  const Vec2 pivot = bar.Pivot();
  const bool fromFar = FillsFromFarEnd(*fillBar);
  const int axis = horizontal ? 0 : 1;
  const float position = fromFar ? size[axis] * pivot[axis] - local[axis] : local[axis] + size[axis] * pivot[axis];
  fillBar->fillAmount = size[axis] > 0 ? Clamp01(position / size[axis]) : 0.f;

  if (currentValueText) currentValueText->SetText(std::to_string(currentValue));
  if (cursor) {
    cursor->SetActive(true);
    Vec2 at = cursor->Parent() ? cursor->Parent()->WorldToLocal(bar.LocalToWorld(local)) : local;
    Vec2 kept = cursor->LocalPosition();
    kept[axis] = at[axis];
    cursor->SetLocalPosition(kept);
  }
}

}  // namespace kivra
