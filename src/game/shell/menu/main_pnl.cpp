#include "game/shell/menu/main_pnl.h"

void MainPnl::OnCreate() {
  for (const Ref<Node>& pin : circlePins) pinPos.push_back(pin->Position());
}

Routine MainPnl::Tremble() {
  constexpr float kReach = 0.01f;
  RandomGenerator& random = Random::Cosmetic();
  const float pause = random.Range(0.2f, 0.6f);
  while (true) {
    for (std::size_t i = 0; i < pinPos.size(); ++i) circlePins[i]->SetX(pinPos[i].x + random.Range(-kReach, kReach));
    co_await GameSeconds(pause);
  }
}
