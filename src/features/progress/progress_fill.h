#pragma once

#include <climits>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "features/progress/ui_stat_progress.h"

// What the two milestone lists share: the values that the cells in sight span, and the bar that fills up to the
// stat's value among them.

namespace kivra {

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
