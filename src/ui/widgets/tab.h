#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/progress_bar.h"
#include "ui/widgets/switcher.h"

/// The panel that a tab shows.
class UITabContent : public Component {
 public:
  void Show(bool show) { node->SetActive(show); }
};

namespace kivra {

/// One label of a tab bar.
class UITabItem : public Component {
 public:
  Ref<Button> button;
  Ref<UITabContent> tabContent;
  // Optional ways of showing the selection
  Ref<ProgressBar> progressor;
  Ref<UISwitcher> switcher;

  Signal<UITabItem&> onClick;

  /// That of its panel; empty without one.
  std::string Name() const { return tabContent ? tabContent->node->name : std::string(); }
  bool Selected() const { return selected; }
  void SetSelected(bool value);
  void InvokeClick() { OnClick(); }

  void OnFirstFrame() override;

 protected:
  virtual void OnClick() { onClick.Raise(*this); }
  virtual void OnSelectionChanged(bool /*isSelected*/) {}

 private:
  bool selected = false;
};

/// A row of labels, each with a panel, of which the selected one shows.
class UITab : public Component {
 public:
  int defaultIndex = 0;
  Ref<Node> labelContainer;
  Ref<Node> contentContainer;
  /// Optional: a highlight that slides onto the selected label and then follows it.
  Ref<Node> cursor;
  /// Seconds of the cursor's move, in game time, and of a page's slide.
  float scrollDuration = 0.5f;

  Signal<UITabItem&> onTabSelected;

  Ref<UITabContent> CurrTabContent;
  Ref<UITabItem> CurrTabItem;
  int CurrTabIndex = 0;

  /// The active items under `labelContainer`, looked for once.
  const std::vector<Ref<UITabItem>>& TabItems();
  Ref<UITabItem> TabItem(std::string_view name);
  Ref<UITabItem> TabItem(int index) { return TabItems().at(index); }

  /// Throws without an item.
  virtual void FocusTab(Ref<UITabItem> item) { SetFocusTab(std::move(item)); }
  /// Ignores an index that no item has.
  void FocusTab(int index);
  void FocusTab(std::string_view name) { FocusTab(TabItem(name)); }
  virtual void SetFocusTab(Ref<UITabItem> item);

  virtual void AddTab(UITabItem& item, Ref<UITabContent> content);
  /// Looks for the items again.
  virtual void UpdateListTab();

  void OnCreate() override { AdoptItems(); }
  void OnFirstFrame() override;
  void OnFrame() override;

 protected:
  static void RequireItem(const Ref<UITabItem>& item);
  int TabCount() { return static_cast<int>(TabItems().size()); }
  int IndexOf(const Ref<UITabItem>& item);
  /// Moves the selection, and leaves the panels and the cursor alone.
  void Select(UITabItem& item);
  void PlayCursorAnim(Node& target);

 private:
  void AdoptItems();
  void Adopt(UITabItem& item);
  void OnItemClicked(UITabItem& item) { FocusTab(item); }

  std::vector<Ref<UITabItem>> tabItems;
  Ref<Node> cursorTarget;
  float cursorAnimDt = 0;
  // Where the cursor's move began
  Vec2 cursorSize{0};
  Vec2 cursorPosition{0};
};

}  // namespace kivra
