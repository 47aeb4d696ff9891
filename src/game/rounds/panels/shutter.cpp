/*
 * Both ways of setting the height first kill the node's tweens, so no older one overwrites it.
 */
#include "game/rounds/panels/shutter.h"

void Shutter::Set(float opening) {
  Tween::KillAll(node);
  node->SetSize({node->Size().x, opening * step});
}

Tween Shutter::MoveTo(float opening, float seconds) {
  Tween::KillAll(node);
  return Tween::SizeDelta(node, {node->Size().x, opening * step}, seconds);
}
