#include "features/seasonpass/widgets/ui_battle_pass_scroller.h"

#include "features/seasonpass/user_arena.h"
#include "features/seasonpass/widgets/ui_battle_pass_cells.h"

namespace kivra {
namespace {

/// The row's place in the middle of the viewport.
constexpr RecyclingList::Placement kMiddle{.offset = 0.5f, .pivot = 0};

}  // namespace

void UIBattlePassScroller::OnCreate() {
  RecyclingList& list = List();
  list.templateOfRow = [this](int index) { return index < FinalRow() ? cell : finalCell; };
  list.sizeOfRow = [this](int index) { return index < FinalRow() ? cellSize : finalCellSize; };
  list.onFill.Connect(this, &UIBattlePassScroller::OnFill);
  list.onVisibleRowsChanged.Connect(this, &UIBattlePassScroller::OnVisibleRowsChanged);
  UserArena::Ins()->Subscribe(ObserverRef(this));
}

void UIBattlePassScroller::OnNotify(Object&, const Scopes&) {
  levels = ArenaAsset::Require().levels;
  List().Reset(FinalRow() + 1);
  Focus();
}

int UIBattlePassScroller::FocusRow() {
  const int levelCount = static_cast<int>(ArenaAsset::Require().levels.size());
  const int level = UserArena::Ins()->Level();
  // Before the first season too, the list opens at its top.
  return levelCount < level ? levelCount : std::max(0, level - 1);
}

void UIBattlePassScroller::Focus() { List().JumpTo(std::min(FocusRow(), FinalRow()), kMiddle); }

void UIBattlePassScroller::OnFill(Node& row, int index) {
  const auto shown = index < FinalRow() ? levels[index] : ArenaAsset::Require().finalLevel;
  row.SetActive(true);
  const auto view = row.Get<IBattlePassCell>();
  if (!view) return;
  view->SetData(shown);
  // A node taken back in the middle of its show animation may come out for a row that has played its own.
  if (shown && animateds.contains(shown->level)) view->RewindShowAnimation();
}

void UIBattlePassScroller::OnVisibleRowsChanged() {
  for (const auto& row : List().VisibleRows()) {
    const auto view = row.node->Get<IBattlePassCell>();
    if (view && view->Level() && animateds.insert(view->Level()->level).second) view->PlayShowAnimation();
  }
}

}  // namespace kivra
