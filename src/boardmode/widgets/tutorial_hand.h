#pragma once

#include "engine/prelude.h"
#include "engine/render/particles.h"

/// A hand that presses on a point of the world again and again.
class TutorialHand final : public Component {
 public:
  Ref<ParticleEmitter> touchFx;
  Ref<Node> handSprite;

  void Show(Vec2 position);
  void Hide();

  void SetTouchEffect(bool active) { touchFx->node->SetActive(active); }
  void SetTouchEffect(bool active, Vec2 position);
  void PlayTouchEffect() { touchFx->Play(); }
  void StopTouchEffect() { touchFx->Stop(); }
  void StopAndPlayTouchEffect();

  void OnCreate() override { originalScale = handSprite->Scale(); }

 private:
  Tween touchSeq;
  Vec2 originalScale{1};
};
