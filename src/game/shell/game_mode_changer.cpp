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
  // The game speed of the rounds mode's settings is its own; a time scale of 0 belongs to an advertisement.
  if (Time::Scale() > 0) Time::SetScale(1);
}
