#pragma once

#include <set>

#include "core/observer_provider.h"
#include "definitions/catalogues/arena_asset.h"
#include "engine/widgets/recycling_list.h"

namespace kivra {

/// The season's levels, a row each, and a last row with the final reward, over the `RecyclingList` on its node. It
/// follows the season and keeps the current level in the middle. Each row plays its show animation the first time it
/// comes into sight.
class UIBattlePassScroller : public Component, public IObserver {
 public:
  /// With a `UIBattlePassCell`, and a `UIBattlePassFinalCell`.
  Template cell;
  Template finalCell;
  // Along the list.
  float cellSize = 200;
  float finalCellSize = 200;

  /// The row that shows the current level, or the final reward once the levels have been climbed.
  static int FocusRow();

  RecyclingList& List() const { return *node->Get<RecyclingList>(); }

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnCreate() override;

 private:
  /// Jumps to `FocusRow`, which it puts in the middle.
  void Focus();
  void OnFill(Node& row, int index);
  void OnVisibleRowsChanged();
  int FinalRow() const { return static_cast<int>(levels.size()); }

  Records<BattlePassLevel> levels;
  /// Level numbers whose show animation has played.
  std::set<int> animateds;
};

}  // namespace kivra
