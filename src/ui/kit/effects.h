#pragma once

#include "engine/render/particles.h"
#include "ui/kit/kit.h"

// Light and motion. Sizes are in the parent's units, so these serve the world and canvases alike.

namespace kit {

/// A soft round light.
Image& AddGlow(Node& parent, Vec2 position, float diameter, Color color);
/// A ball inside its glow. The returned node has the children "Glow" and "Ball".
enum class BallColor { White, Green, Red, Gold };
Node& AddBall(Node& parent, Vec2 position, float diameter, BallColor color);
Sprite BallArt(BallColor color);
Color GlowOf(BallColor color);

/// Beams that turn slowly behind a prize.
Image& AddRays(Node& parent, Vec2 position, float diameter, Color color = kGoldLight.WithAlpha(0.5f));
/// Turns while something loads.
Image& AddSpinner(Node& parent, Vec2 position, float diameter);
/// A pointing hand whose node stands at the fingertip.
Image& AddHand(Node& parent, float height);

/// Sparks that fly out to about `radius` on `Play()`.
ParticleEmitter& AddBurst(Node& parent, Vec2 position, float radius, Color color = kGoldLight);
/// Confetti that rains over all of `parent`, a canvas or a popup, while it is active.
ParticleEmitter& AddConfetti(Node& parent);

/// Makes a node swell and shrink for ever, to draw the eye.
Tween Pulse(Node& node, float growth = 0.05f, float seconds = 0.7f);
/// Makes a node float up and down for ever.
Tween Bob(Node& node, float height, float seconds = 1.6f);

}  // namespace kit
