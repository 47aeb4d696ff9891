/*
 * Fits a full row of scaled cases into the width left by padding and gaps, then derives each
 * slot's position from one shared step.
 */
#include "boardmode/cases/rules/case_layout.h"

namespace Brevano {

CaseLayout::CaseLayout(const GameConfigSO& config, float containerWidth, int caseCount)
    : count(caseCount), perRow(std::max(config.maxCaseLine, 1)), spacing(config.caseSpacingX, config.caseSpacingY) {
  const float gaps = config.casePaddingLeft + config.casePaddingRight + spacing.x * (perRow - 1);
  caseSize = config.GetCaseSize(std::max(containerWidth - gaps, 0.f));
  step = Vec2(config.originalCaseWidth, config.originalCaseHeight) * caseSize + spacing;
}

float CaseLayout::Height() const { return count == 0 ? 0 : step.y * RowCount() - spacing.y; }

Vec2 CaseLayout::PositionOf(int slot) const {
  const int row = slot / perRow;
  const int column = slot % perRow;
  const int slotsInRow = std::min(count - row * perRow, perRow);
  // Half steps centre a short row too: 5 cases at 3 per row put slot 3 at `step` times (-0.5,
  // 0.5).
  return step * Vec2(column - (slotsInRow - 1) / 2.f, row - (RowCount() - 1) / 2.f);
}

}  // namespace Brevano
