/*
 * Moves a highlight from one side of its node to the other in an endless unscaled loop, started
 * anew at each enabling.
 */
#include "game/rounds/dialogs/glimmer_ui.h"

void GlimmerUI::OnEnable() {
  constexpr float kSweepSeconds = 0.5f;
  if (!glimmer) return;

  // With centred pivots, a node 200 wide and a highlight 50 wide give 125, so the highlight starts
  // and ends just outside the node.
  const float reach = (node->Size().x + glimmer->Size().x) / 2;
  glimmer->SetPosition({-reach, 0});
  tweenGlimmer = Tween::Sequence(this)
                     .AppendInterval(frequency)
                     .Append(Tween::LocalMoveX(glimmer, reach, kSweepSeconds))
                     .Loops(Tween::kForever)
                     .Unscaled();
}
