/*
 * Finds the marker of a hole and puts balls at the holes, raising a ball above an active one that
 * it would overlap.
 */
#include "game/rounds/board/board_parts.h"

Node& BoardParts::MarkerOf(int hole) const {
  return *choosingHole[hole]->GetAllInChildren<Image>(Inactive::Include)[1]->node;
}

void BoardParts::PutAtHole(Ball& ball, int hole) const {
  // Hidden first because the loop below also meets this ball, and would find it at distance 0 from
  // itself.
  Node& node = ball.node->SetActive(false);
  node.Get<BallRescue>()->PlaceAt(dropTrans[hole]->WorldPosition());

  // Two balls side by side would wedge each other in the chute.
  const float diameter = node.Size().x;
  for (const Ref<Ball>& other : ballPools) {
    const Vec2 place = other->node->Position();
    if (other->node->IsActiveSelf() && glm::distance(place, node.Position()) < diameter) node.SetY(place.y + diameter);
  }
  node.SetActive(true);
}
