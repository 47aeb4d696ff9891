/*
 * Records where the pins rest, then shifts them sideways again after each pause, whose length is
 * rolled once.
 */
#include "game/shell/menu/main_pnl.h"

namespace {

constexpr float kReach = 0.01f;

}  // namespace

void MainPnl::OnFirstFrame() {
  for (const Ref<Node>& pin : circlePins) pinPos.push_back(pin->Position());
  Shake(Random::Cosmetic());
  Tremble();
}

Routine MainPnl::Tremble() {
  RandomGenerator& random = Random::Cosmetic();
  const float pause = random.Range(0.2f, 0.6f);
  while (true) {
    Shake(random);
    co_await GameSeconds(pause);
  }
}

void MainPnl::Shake(RandomGenerator& random) {
  // Measured from the rest position, so the shifts never add up to a drift.
  for (std::size_t i = 0; i < pinPos.size(); ++i) circlePins[i]->SetX(pinPos[i].x + random.Range(-kReach, kReach));
}
