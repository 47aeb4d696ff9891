#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "features/progress/stat_progress_group.h"
#include "features/progress/ui_stat_progress.h"

// What the two milestone lists share: the track that they show, the values that the cells in sight span, and the bar
// that fills up to the stat's value among them.

namespace kivra {

/// What both milestone lists hold of the track that they show.
class UITrackList : public Component {
 public:
  /// The track's id.
  int stat = kNoId;

  const std::shared_ptr<StatProgressGroup>& Group() const { return group; }
  const Records<ProgressDetail>& Progresses() const { return progresses; }

 protected:
  /// Finds the track once: its linked track where it has one, with the milestones in ascending required value. False
  /// while there is none; a stat of `kNoId` is logged.
  bool LoadProgresses();

  /// The player's record of the track; may be null.
  std::shared_ptr<StatProgressGroup> group;
  std::shared_ptr<StatProgressGroupDetail> groupDetail;
  Records<ProgressDetail> progresses;
};

struct ProgressSpan {
  /// The smallest required value in sight.
  int minValue = INT_MAX;
  /// One step past the largest required value in sight.
  int maxValue = 0;
  Ref<UIStatProgress> minCell;
  Ref<UIStatProgress> maxCell;
};

/// Over the cells in the list's order.
ProgressSpan SpanOf(const std::vector<Ref<UIStatProgress>>& cells);

/// `cells` in ascending required value. Nothing is drawn without them; a fill method other than horizontal or vertical
/// throws. Shows and moves the cursor.
void DrawProgressFill(const std::vector<Ref<UIStatProgress>>& cells, int currentValue, Image& fillBar, Ref<Node> cursor,
                      Ref<Text> currentValueText);

}  // namespace kivra
