#pragma once

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/widgets/button.h"
#include "engine/widgets/recycling_list.h"
#include "features/progress/progress_fill.h"

namespace kivra {

class UIUserProgressorOSA;

/// How the rows of a `UIUserProgressorOSA` are made.
struct UserProgressorParams {
  /// A row, with a child named "Container" for its cells.
  Template itemTemplate;
  /// Along the list, until a row takes the size of its cell.
  float defaultItemSize = 100;
};

/// One row of a `UIUserProgressorOSA`. It keeps a cell for each template that its steps have named, and the default
/// one, and shows one of them at a time.
class ProgressDetailViewHolder : public Component {
 public:
  Ref<UIUserProgressorOSA> list;
  std::shared_ptr<kivra::ProgressDetail> ProgressDetail;
  /// The cell shown.
  Ref<UIStatProgress> UIProgressNode;
  Ref<Node> Container;
  /// The row is to take `SizeDelta` before the next layout.
  bool RequestUpdateSize = false;
  Vec2 SizeDelta{0};
  Ref<UIStatProgress> defaultNode;
  /// By the name of the template.
  std::map<std::string, Ref<UIStatProgress>> progressNodes;
  /// The steps whose cells have played their show animation, in any list of this kind, for as long as the game runs.
  inline static AppLocal<std::set<int>> animateds;

  void CollectViews();
  void SetData(std::shared_ptr<StatProgressGroup> group, std::shared_ptr<kivra::ProgressDetail> step);

 private:
  Ref<UIStatProgress> CellFor(const kivra::ProgressDetail& step);
};

/// The milestones of a track in a scrolling list of rows that each take the size of their cell, with the fill bar,
/// cursor and focus button of `UIUserProgressorScroller`, which reads the stat at every scroll. Belongs on the node of
/// a `RecyclingList`.
class UIUserProgressorOSA : public UITrackList {
 public:
  Ref<Text> currentValueText;
  /// The cell of the steps that name none.
  Template statProgress;
  Ref<Image> fillBar;
  Ref<Node> cursor;
  Ref<Button> focusButton;
  /// Where along a focused row its pivot sits, as a share.
  float focusInset = 0.5f;
  UserProgressorParams parameters;

  const std::vector<Ref<UIStatProgress>>& VisibleItems() const { return visibleItems; }
  bool IsInitialized() const { return initialized; }

  void Focus(float seconds);
  /// Applies the sizes that rows have asked for before the list next lays them out.
  void RequestSize(int index, ProgressDetailViewHolder& holder);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnLateFrame() override;

 private:
  RecyclingList& List() const { return *node->Get<RecyclingList>(); }
  void OnFill(Node& row, int index);
  void OnScrolled();
  void UpdateVisibleItems();

  std::vector<Ref<UIStatProgress>> visibleItems;
  int currentValue = 0;
  Ref<ProgressDetailViewHolder> minView;
  Ref<ProgressDetailViewHolder> maxView;
  int minValue = INT_MAX;
  int maxValue = 0;
  float minHalfStepToNext = 0;
  float maxHalfStepToNext = 0;
  bool initialized = false;
  std::map<int, Ref<ProgressDetailViewHolder>> sizeRequests;
  std::map<int, float> appliedSizes;
};

}  // namespace kivra
