#pragma once

#include <vector>

#include "engine/render/graphic.h"
#include "engine/render/sprite.h"

namespace engine {

/// Sprays particles from random points of its node's rectangle. Lengths are in node units, angles in degrees
/// anticlockwise from the right. `color` tints them all.
class ParticleEmitter : public Graphic {
 public:
  /// Each particle draws its own value from between the ends.
  struct Range {
    float min = 0;
    float max = min;
  };

  /// Without one the particles are squares.
  Sprite sprite;
  bool additive = false;

  /// Particles a second while it plays.
  float rate = 0;
  /// Particles at once on `Play`.
  int burst = 0;
  /// How long it emits at `rate`; zero is until `Stop`.
  float duration = 0;
  bool playOnEnable = false;
  int maxParticles = 500;

  Range life{1};
  Range speed{1};
  Range angle{0, 360};
  /// The width at birth.
  Range size{0.2f};
  /// Degrees a second. Particles that spin also start at a random rotation.
  Range spin;
  /// The size at death, as a share of that at birth.
  float endScale = 1;
  Vec2 gravity{0};
  /// The share of its speed that a particle loses, as a rate a second.
  float drag = 0;
  /// A particle keeps the colours that were set when it was born.
  Color startColor;
  Color endColor = Color::White().WithAlpha(0);
  /// When there are any, each particle is also tinted with one of these.
  std::vector<Color> palette;

  /// Particles stay behind when the node moves.
  bool worldSpace = true;
  bool unscaledTime = false;

  void Play();
  /// Emits no more; the particles live out their lives.
  void Stop() { emitting = false; }
  void Clear() { particles.clear(); }
  void Emit(int count);
  /// Emitting, or with particles still alive.
  bool IsPlaying() const { return emitting || !particles.empty(); }
  int ParticleCount() const { return static_cast<int>(particles.size()); }

  void OnEnable() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void Draw(Painter& painter) override;

 private:
  struct Particle {
    /// The node's transform at birth, which a world-space particle goes on living in.
    Affine birthplace;
    Vec2 position;
    Vec2 velocity;
    float rotation;
    float spin;
    float size;
    float life;
    float age = 0;
    Color from;
    Color to;
  };

  Particle NewParticle() const;
  void Age(float seconds);

  std::vector<Particle> particles;
  bool emitting = false;
  float emittingFor = 0;
  float owed = 0;
};

}  // namespace engine
