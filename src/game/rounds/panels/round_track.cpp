/*
 * Dims every stop but the present round's, and blanks the row while a rival shows.
 */
#include "game/rounds/panels/round_track.h"

void RoundTrack::Show(int round) {
  for (int i = 0; i < std::ssize(stops); ++i) {
    // Rounds count from 1, stops from 0.
    const bool lit = i + 1 == round;
    stops[i]->SetScale(lit ? 1 : 0.85f).alpha = lit ? 1 : 0.3f;
  }
}

void RoundTrack::OnLateFrame() {
  node->alpha = std::ranges::any_of(rivals, [](const Ref<Node>& rival) { return rival->IsActiveSelf(); }) ? 0 : 1;
}
