#pragma once

#include "ui/layout/forward_parent_drag.h"
#include "ui/widgets/tab.h"

namespace kivra {

/// A tab bar whose panels lie side by side, and slide when a tab is chosen or the player swipes. Vertical drags, and
/// swipes past either end, go to the scroll view around it.
class UIPages : public UITab, public DragHandler {
 public:
  /// The share of a page's width that the pointer must travel to turn the page.
  float dragThreshold = 0.2f;
  /// The share of the pointer's movement that the pages do not follow.
  float dragDamp = 0.5f;
  bool dragEnabled = true;
  bool playAnimation = true;
  bool ignoreTimescale = true;

  Signal<UITabItem&> onPageWillChange;
  Signal<UITabItem&> onPageChanged;

  /// How many pages, from the first, can be reached by sliding. The first frame and `AddTab` make it all of them.
  int VisiblePage() const { return visiblePage; }
  void SetVisiblePage(int count) { visiblePage = std::clamp(count, 0, TabCount()); }

  using UITab::FocusTab;
  /// Ignored during a slide.
  void FocusTab(Ref<UITabItem> item) override;
  void SetFocusTab(Ref<UITabItem> item) override;
  void AddTab(UITabItem& item, Ref<UITabContent> content) override;
  void UpdateListTab() override;

  void OnFirstFrame() override;
  void OnPotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  Node& CurrentPage() const { return *CurrTabContent->node; }
  bool Slides() const { return playAnimation && CurrTabContent; }
  bool IsReachable(int index) const { return index >= 0 && index < visiblePage; }
  /// How far the current page is from its rest.
  Vec2 Dragged() const { return CurrentPage().Position() - rootPosition; }
  bool IsOutOfBounds(float pointerDelta) const;
  void ShowCurrentPage();
  void TakeHoldOfCurrentPage();
  void PlaceNeighbour(int step);
  void MovePages(float pointerDelta);
  void TurnPage(int step);
  void Slide(Vec2 offset, Callback<> onArrived = {});
  void HideOtherPages();

  ForwardParentDrag forwardParentDrag;
  /// The panels that show during a drag or a slide.
  std::vector<Ref<UITabContent>> visibleTabContents;
  int visiblePage = 0;
  Vec2 lastPosition{0};
  /// Where the current page rests.
  Vec2 rootPosition{0};
  float pageSize = 0;
  bool smoothMoving = false;
  bool skipDrag = false;
};

}  // namespace kivra
