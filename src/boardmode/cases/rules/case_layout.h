#pragma once

#include "boardmode/config/game_config.h"

namespace Brevano {

/// Where the cases of one board stand: in centred rows, with slot 0 at the left of the lowest. Lengths are pixels.
class CaseLayout {
 public:
  CaseLayout() = default;
  CaseLayout(const GameConfigSO& config, float containerWidth, int caseCount);

  /// The scale, 1 at most, at which a full row fits.
  float CaseSize() const { return caseSize; }
  /// From the bottom of the lowest row to the top of the highest.
  float Height() const;
  /// From the middle of the rows.
  Vec2 PositionOf(int slot) const;

 private:
  int RowCount() const { return (count + perRow - 1) / perRow; }

  int count = 0;
  int perRow = 1;
  float caseSize = 1;
  Vec2 spacing{0};
  Vec2 step{0};
};

}  // namespace Brevano
