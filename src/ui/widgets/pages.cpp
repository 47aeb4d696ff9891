/*
 * Slides tab panels sideways, by tab choice or by swipe. A turn notes the current page's rest
 * position and width, places the other page beside it, and slides both while the base class moves
 * the selection. visibleTabContents holds the panels in play and is emptied on arrival, when the
 * panels other than the current one are hidden. Until then smoothMoving holds off new turns and
 * drags.
 */
#include "ui/widgets/pages.h"

namespace kivra {

void UIPages::OnFirstFrame() {
  UITab::OnFirstFrame();
  ShowCurrentPage();
  forwardParentDrag = ForwardParentDrag(node);
  visiblePage = TabCount();
}

void UIPages::AddTab(UITabItem& item, Ref<UITabContent> content) {
  UITab::AddTab(item, std::move(content));
  visiblePage = TabCount();
}

void UIPages::UpdateListTab() {
  UITab::UpdateListTab();
  ShowCurrentPage();
  forwardParentDrag = ForwardParentDrag(node);
}

void UIPages::ShowCurrentPage() {
  if (!CurrTabContent) return;
  CurrentPage().SetPosition(Vec2(0)).SetActive(true);
  if (CurrTabItem) PlayCursorAnim(*CurrTabItem->node);
}

void UIPages::SetFocusTab(Ref<UITabItem> item) {
  // Without a slide the base class swaps the panels. With one, both must stay visible, so only the
  // selection changes here, and HideOtherPages hides the old panel on arrival.
  if (!Slides()) return UITab::SetFocusTab(std::move(item));
  RequireItem(item);
  Select(*item);
  onTabSelected.Raise(*item);
}

void UIPages::FocusTab(Ref<UITabItem> item) {
  RequireItem(item);
  const int step = IndexOf(item) - CurrTabIndex;
  if (smoothMoving || step == 0) return;
  if (!Slides()) {
    // An earlier swipe may have left the page off to one side.
    if (item->tabContent) item->tabContent->node->SetPosition(Vec2(0));
    SetFocusTab(item);
    return onPageChanged.Raise(*item);
  }
  if (!IsReachable(CurrTabIndex + step)) return;
  // During a drag the hold is already taken; taking it again would make the dragged position the
  // rest.
  if (visibleTabContents.empty()) TakeHoldOfCurrentPage();
  PlaceNeighbour(step);
  TurnPage(step);
}

void UIPages::TakeHoldOfCurrentPage() {
  rootPosition = CurrentPage().Position();
  pageSize = CurrentPage().Size().x;
  visibleTabContents = {CurrTabContent};
}

/// Shows the page `step` tabs away right beside the current one.
void UIPages::PlaceNeighbour(int step) {
  if (!IsReachable(CurrTabIndex + step)) return;
  const Ref<UITabContent> page = TabItem(CurrTabIndex + step)->tabContent;
  if (!page || std::ranges::find(visibleTabContents, page) != visibleTabContents.end()) return;
  page->node->SetPosition(CurrentPage().Position() + Vec2(step < 0 ? -pageSize : pageSize, 0));
  page->Show(true);
  visibleTabContents.push_back(page);
}

void UIPages::TurnPage(int step) {
  // Worked out before the selection moves, because Dragged measures the current page. With a rest
  // at 0 and a 400 wide page dragged to -60, the next page stands at 340, and -400 + 60 = -340
  // brings it to rest.
  const Vec2 offset = Vec2(step < 0 ? pageSize : -pageSize, 0) - Dragged();
  const Ref<UITabItem> item = TabItem(CurrTabIndex + step);
  Slide(offset, {this, [this] { onPageChanged.Raise(*CurrTabItem); }});
  SetFocusTab(item);
  onPageWillChange.Raise(*item);
  PlayCursorAnim(*item->node);
}

void UIPages::Slide(Vec2 offset, Callback<> onArrived) {
  // skipDrag stays set after the slide until the next OnBeginDrag, so a drag still held by then
  // cannot move the pages.
  smoothMoving = skipDrag = true;
  const Tween slide = Tween::Sequence(this).Unscaled(ignoreTimescale);
  for (const Ref<UITabContent>& page : visibleTabContents) {
    slide.Insert(0, Tween::LocalMove(page->node, page->node->Position() + offset, scrollDuration));
  }
  slide.OnComplete(this, [this, onArrived] {
    HideOtherPages();
    smoothMoving = false;
    onArrived();
  });
}

void UIPages::HideOtherPages() {
  for (const Ref<UITabContent>& page : std::exchange(visibleTabContents, {})) {
    if (page) page->Show(page == CurrTabContent);
  }
}

void UIPages::OnPotentialDrag(const PointerEvent& event) { forwardParentDrag.OnInitializePotentialDrag(event); }

void UIPages::OnBeginDrag(const PointerEvent& event) {
  forwardParentDrag.OnBeginDrag(event);
  skipDrag = smoothMoving || !dragEnabled || !CurrTabContent || forwardParentDrag.RouteToParent();
  if (skipDrag) return;
  TakeHoldOfCurrentPage();
  lastPosition = event.pressPosition;
}

void UIPages::OnDrag(const PointerEvent& event) {
  if (forwardParentDrag.RouteToParent()) return forwardParentDrag.OnDrag(event);
  if (skipDrag || !dragEnabled) return;
  const float delta = event.position.x - std::exchange(lastPosition, event.position).x;
  if (IsOutOfBounds(delta)) {
    HideOtherPages();
    return forwardParentDrag.HandOver(event);
  }
  PlaceNeighbour(delta >= 0 ? -1 : 1);
  MovePages(delta);
}

bool UIPages::IsOutOfBounds(float pointerDelta) const {
  // On the first page, dragged to -30, a pointer move to the right only brings the page back; at 0
  // the same move is past the end.
  return (pointerDelta > 0 && Dragged().x >= 0 && CurrTabIndex == 0) ||
         (pointerDelta < 0 && Dragged().x <= 0 && CurrTabIndex == visiblePage - 1);
}

void UIPages::MovePages(float pointerDelta) {
  // No step is longer than the way back, so that a reversal stops exactly at rest.
  const float limit = std::abs(Dragged().x);
  float move = (1 - dragDamp) * pointerDelta;
  // At rest the step is not limited. Dragged to 10 with a damping of 0.5, a pointer move of -40
  // gives -20, cut to -10, which ends at rest.
  if (limit > 0) move = std::clamp(move, -limit, limit);
  for (const Ref<UITabContent>& page : visibleTabContents) page->node->SetX(page->node->Position().x + move);
}

void UIPages::OnEndDrag(const PointerEvent& event) {
  if (forwardParentDrag.RouteToParent()) return forwardParentDrag.OnEndDrag(event);
  if (skipDrag) return;
  const int step = Dragged().x >= 0 ? -1 : 1;
  // The pointer's travel decides, not the damped page's: at width 400 and threshold 0.2 it takes
  // 80.
  const bool farEnough = std::abs(event.pressPosition.x - event.position.x) / pageSize >= dragThreshold;
  if (dragEnabled && farEnough && IsReachable(CurrTabIndex + step)) {
    PlaceNeighbour(step);
    TurnPage(step);
  } else {
    Slide(-Dragged());
  }
}

}  // namespace kivra
