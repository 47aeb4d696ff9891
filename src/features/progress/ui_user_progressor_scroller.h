#pragma once

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/routines/routine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/recycling_list.h"
#include "features/progress/progress_fill.h"

namespace kivra {

/// The milestones of a track in a scrolling list, with a bar that fills up to the stat's value among the cells in sight
/// and a cursor at its end. Belongs on the node of a `RecyclingList`, whose rows are `UIStatProgress` cells; a step
/// may name its own cell. The track's linked track is shown where it has one.
class UIUserProgressorScroller : public UITrackList {
 public:
  Ref<Text> currentValueText;
  /// The cell of the steps that name none.
  Template defaultTemplate;
  /// Fills across or up the list, from either end.
  Ref<Image> fillBar;
  Ref<Node> cursor;
  /// Shows while the value is out of sight, and brings it back.
  Ref<Button> focusButton;

  const std::vector<Ref<UIStatProgress>>& VisibleViews() const { return visibleViews; }
  int CurrentValue() const { return currentValue; }

  /// Brings the last step reached to the middle, over `seconds`.
  void Focus(float seconds);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;

 protected:
  /// Draws the bar, or fills it wholly or not at all while the value is beyond the cells in sight.
  virtual void OnScrolled();
  void DrawFill();

 private:
  RecyclingList& List() const { return *node->Get<RecyclingList>(); }
  void Reload();
  Template TemplateOf(int index) const;
  float SizeOf(int index);
  void OnFill(Node& row, int index);
  void OnVisibleRowsChanged();
  void UpdateVisibleViews();
  Routine RedrawNextFrame();

  Ref<UIStatProgress> minView;
  Ref<UIStatProgress> maxView;
  std::vector<Ref<UIStatProgress>> visibleViews;
  int currentValue = 0;
  int maxValue = 0;
  int minValue = INT_MAX;
  float minHalfStepToNext = 0;
  float maxHalfStepToNext = 0;
  bool pendingRedraw = false;
  /// The steps whose cells have played their show animation in this list.
  std::set<int> animateds;
  std::map<std::string, float> templateSizes;
  Routine redraw;
};

}  // namespace kivra
