#pragma once

#include "engine/prelude.h"
#include "engine/render/graphic.h"

/// Gives the graphic on its node the colour of another: a ball's glow, the ring round a number.
class TintFollower final : public Component {
 public:
  explicit TintFollower(Ref<Graphic> leader, float opacity = 1) : leader(std::move(leader)), opacity(opacity) {}

  /// Makes it the fainter the nearer the leader is to white.
  bool onlyInColor = false;
  /// Keeps its own colour, and only fades with the leader.
  bool onlyAlpha = false;

  void OnCreate() override { follower = node->Get<Graphic>(); }
  void OnEnable() override { OnLateFrame(); }
  void OnLateFrame() override;

 private:
  Ref<Graphic> leader;
  Ref<Graphic> follower;
  float opacity;
};
