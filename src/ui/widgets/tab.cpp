/*
 * Ties a row of tab items to their panels, with at most one item current. SetFocusTab hides the
 * old panel, lets Select move the current item, index and panel, and shows the new one. The item
 * list is read from labelContainer on first use and kept until UpdateListTab clears it. OnFrame
 * moves the cursor to the chosen item.
 */
#include "ui/widgets/tab.h"

#include <stdexcept>

namespace kivra {

void UITabItem::SetSelected(bool value) {
  selected = value;
  if (button) button->interactable = !selected;
  if (switcher) switcher->SetOn(selected);
  if (progressor) progressor->SetValue(selected ? 1 : 0);
  OnSelectionChanged(selected);
}

void UITabItem::OnFirstFrame() {
  if (button) button->onClick.Connect(this, &UITabItem::OnClick);
}

const std::vector<Ref<UITabItem>>& UITab::TabItems() {
  if (tabItems.empty() && labelContainer) tabItems = labelContainer->GetAllInChildren<UITabItem>();
  return tabItems;
}

Ref<UITabItem> UITab::TabItem(std::string_view name) {
  for (const Ref<UITabItem>& item : TabItems()) {
    if (item->Name() == name) return item;
  }
  return nullptr;
}

int UITab::IndexOf(const Ref<UITabItem>& item) {
  const auto& items = TabItems();
  const auto found = std::ranges::find(items, item);
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void UITab::RequireItem(const Ref<UITabItem>& item) {
  if (!item) throw std::invalid_argument("TabItem is null");
}

void UITab::FocusTab(int index) {
  if (index >= 0 && index < TabCount()) FocusTab(TabItem(index));
}

void UITab::SetFocusTab(Ref<UITabItem> item) {
  RequireItem(item);
  if (item == CurrTabItem) return;
  // Must come before Select, which replaces CurrTabContent.
  if (CurrTabContent) CurrTabContent->Show(false);
  Select(*item);
  if (CurrTabContent) CurrTabContent->Show(true);
  onTabSelected.Raise(*item);
  PlayCursorAnim(*item->node);
}

void UITab::Select(UITabItem& item) {
  if (CurrTabItem) CurrTabItem->SetSelected(false);
  CurrTabItem = item;
  CurrTabIndex = IndexOf(item);
  item.SetSelected(true);
  CurrTabContent = item.tabContent;
}

void UITab::AddTab(UITabItem& item, Ref<UITabContent> content) {
  item.tabContent = std::move(content);
  Adopt(item);
  if (IndexOf(item) < 0) tabItems.emplace_back(item);
}

void UITab::UpdateListTab() {
  tabItems.clear();
  AdoptItems();
}

void UITab::AdoptItems() {
  // Loops over a copy, so a handler that changes the tab list cannot invalidate the loop.
  for (const Ref<UITabItem>& item : std::vector(TabItems())) Adopt(*item);
}

void UITab::Adopt(UITabItem& item) {
  // An item without a panel does not count as current, even while CurrTabContent is null too.
  const bool isCurrent = item.tabContent && item.tabContent == CurrTabContent;
  item.onClick.Connect(this, &UITab::OnItemClicked);
  if (isCurrent) {
    // The item may be new to this bar, or have moved along it.
    CurrTabItem = item;
    CurrTabIndex = IndexOf(item);
  } else if (item.tabContent) {
    item.tabContent->Show(false);
  }
  item.SetSelected(isCurrent);
}

void UITab::OnFirstFrame() {
  if (!CurrTabContent && TabCount() > 0) SetFocusTab(TabItem(defaultIndex));
}

void UITab::PlayCursorAnim(Node& target) {
  if (!cursor) return;
  cursorTarget = target;
  cursorAnimDt = 0;
  // Starts from where the cursor is now, so a new target chosen midway causes no jump.
  cursorSize = cursor->Size();
  cursorPosition = cursor->LocalPosition();
}

void UITab::OnFrame() {
  if (!cursor || !cursorTarget) return;
  cursorAnimDt = std::min(cursorAnimDt + Time::Delta(), scrollDuration);
  // With a duration of 0.3, 0.15 seconds give 0.5. A duration of 0 goes straight to the end
  // instead of dividing by zero.
  const float t = scrollDuration > 0 ? cursorAnimDt / scrollDuration : 1;
  // In the parent's units, so that the move holds while a dialog around it scales in.
  const Vec2 goal = cursor->Parent()->WorldToLocal(cursorTarget->WorldPosition());
  // This goes on once t has reached 1, so the cursor follows a target that moves later.
  cursor->SetSize(Lerp(cursorSize, cursorTarget->Size(), t)).SetLocalPosition(Lerp(cursorPosition, goal, t));
}

}  // namespace kivra
