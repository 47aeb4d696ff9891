/*
 * Each late frame first ages the living particles and then turns the elapsed time into new ones.
 * Play restarts the emission clock and fires the burst, and both routes create particles through
 * Emit, which keeps the cap. Draw changes no particle: it derives size and colour from age over
 * life.
 */
#include "engine/render/particles.h"

#include "engine/render/painter.h"
#include "engine/scene/node.h"
#include "engine/time/random.h"
#include "engine/time/time.h"

namespace engine {
namespace {

float Pick(ParticleEmitter::Range range) { return Lerp(range.min, range.max, Random::Cosmetic().Range(0.f, 1.f)); }

}  // namespace

void ParticleEmitter::Play() {
  // With a zero rate only the burst comes, and IsPlaying holds until its last particle dies.
  // Particles from an earlier Play live on and count towards the cap.
  emitting = rate > 0;
  emittingFor = 0;
  owed = 0;
  Emit(burst);
}

void ParticleEmitter::Emit(int count) {
  // What exceeds the cap is dropped, not owed: with 498 alive and a cap of 500, Emit(10) adds two.
  for (; count > 0 && ParticleCount() < maxParticles; --count) particles.push_back(NewParticle());
}

void ParticleEmitter::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
  Stop();
  Clear();
}

void ParticleEmitter::OnLateFrame() {
  const float seconds = unscaledTime ? Time::UnscaledDelta() : Time::Delta();
  // Comes before the check on emitting, so that particles keep moving and dying after Stop.
  Age(seconds);
  if (!emitting) return;

  // The fraction carries over between frames: at 0.6 particles a frame, the first frame emits none
  // and leaves 0.6, the second reaches 1.2, emits one and keeps 0.2.
  owed += rate * seconds;
  const int due = static_cast<int>(owed);
  owed -= due;
  Emit(due);
  emittingFor += seconds;
  if (duration > 0 && emittingFor >= duration) Stop();
}

ParticleEmitter::Particle ParticleEmitter::NewParticle() const {
  const Rect area = node->LocalRect();
  const float direction = Radians(Pick(angle));
  const bool spins = spin.min != 0 || spin.max != 0;
  const Color shade =
      palette.empty() ? Color::White() : palette[Random::Cosmetic().Range(0, static_cast<int>(palette.size()))];
  // The birthplace is stored whatever worldSpace says, so switching that flag also affects
  // particles already alive.
  return {.birthplace = node->ToWorld(),
          .position = {Pick({area.min.x, area.Max().x}), Pick({area.min.y, area.Max().y})},
          .velocity = Vec2(std::cos(direction), std::sin(direction)) * Pick(speed),
          .rotation = spins ? Pick({0, 360}) : 0,
          .spin = Pick(spin),
          .size = Pick(size),
          .life = Pick(life),
          .from = startColor * shade,
          .to = endColor * shade};
}

void ParticleEmitter::Age(float seconds) {
  if (particles.empty()) return;
  // The exponential makes the slowing independent of the frame rate: two half steps multiply to
  // the same factor as one whole step.
  const float slowing = std::exp(-drag * seconds);
  for (Particle& particle : particles) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + gravity * seconds) * slowing;
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.spin * seconds;
  }
  std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleEmitter::Draw(Painter& painter) {
  if (particles.empty()) return;
  const Vec2 native = sprite ? sprite.NativeSize() : Vec2(1);
  // A named picture that cannot be loaded has size zero, which would divide by zero below.
  if (native.x == 0) return;
  for (const Particle& particle : particles) {
    const float progress = InverseLerp(0, particle.life, particle.age);
    const Affine& space = worldSpace ? particle.birthplace : node->ToWorld();
    const float width = particle.size * Lerp(1.f, endScale, progress);
    // One factor scales both sides, so the picture keeps its proportions: 200 by 100 pixels at
    // width 0.5 is stamped 0.5 by 0.25.
    painter.Stamp({space * Affine::From(particle.position, particle.rotation, Vec2(1)),
                   Rect::Around(Vec2(0), native * (width / native.x)),
                   color * Lerp(particle.from, particle.to, progress), additive},
                  sprite);
  }
}

}  // namespace engine
