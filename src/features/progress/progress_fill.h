#pragma once

#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "features/progress/stat_progress_group.h"
#include "features/progress/ui_stat_progress.h"

// What the two milestone lists share: the track that they show, the values that the cells in sight span, and the bar
// that fills up to the stat's value among them.

namespace kivra {

/// The track of a list's stat, as both lists read it once.
struct ShownTrack {
  /// The linked track where the stat's track has one.
  std::shared_ptr<StatProgressGroupDetail> detail;
  /// Its milestones, in ascending required value.
  Records<ProgressDetail> progresses;
  /// The player's record of it; may be null.
  std::shared_ptr<StatProgressGroup> group;
};

/// Nothing when the stat has no track; a stat of `kNoId` is logged.
std::optional<ShownTrack> FindShownTrack(int stat);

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
