#include "game/shell/game_mode_changer.h"

namespace {

void SetAllActive(const std::vector<Ref<Node>>& nodes, bool active) {
  for (const Ref<Node>& each : nodes) each->SetActive(active);
}

}  // namespace

void GameModeChanger::ChangeToQuendel() {
  SetAllActive(quendelGameObjects, true);
  SetAllActive(brevanoGameObjects, false);
}

void GameModeChanger::ChangeToBrevano() {
  SetAllActive(quendelGameObjects, false);
  SetAllActive(brevanoGameObjects, true);
}
