/*
 * Records where the node has been in world space and draws that path as a row of overlapping
 * stamps. Each late frame adds a point at the front and drops those that have outlived `seconds`.
 * Drawing walks from head to tail in even steps, however far apart the points lie.
 */
#include "engine/render/trail.h"

#include "engine/base/services.h"
#include "engine/render/painter.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

namespace engine {
namespace {

/// The distance between stamps, as a share of the width at the head.
constexpr float kSpacing = 0.22f;
constexpr int kMostStamps = 48;
constexpr float kTailWidth = 0.35f;
/// Stamps overlap, so each is faint.
constexpr float kStampAlpha = 0.45f;

struct SoftDot {
  Sprite sprite = Sprite::FromSvg(R"svg(<svg width="64" height="64">
    <radialGradient id="g" gradientUnits="userSpaceOnUse" cx="32" cy="32" r="32">
      <stop offset="0.4" stop-color="#fff"/><stop offset="1" stop-color="#fff" stop-opacity="0"/>
    </radialGradient>
    <circle cx="32" cy="32" r="32" fill="url(#g)"/></svg>)svg");
};

}  // namespace

void Trail::OnLateFrame() {
  const double now = Time::Now();
  // While game time stands still, no further points pile up.
  if (path.empty() || path.front().time < now) path.push_front({node->WorldPosition(), now});
  while (!path.empty() && now - path.back().time > seconds) path.pop_back();
}

void Trail::Draw(Painter& painter) {
  const float headWidth = width * glm::length(node->ToWorld().x);
  const float spacing = headWidth * kSpacing;
  // With a step of zero the inner loop below would not advance.
  if (spacing <= 0) return;
  const Sprite& stamp = sprite ? sprite : Service<SoftDot>().sprite;

  int stamps = 0;
  float along = spacing;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const Point& newer = path[i - 1];
    const Point& older = path[i];
    const float length = glm::distance(newer.position, older.position);
    for (; along < length; along += spacing) {
      if (++stamps > kMostStamps) return;
      const float t = along / length;
      const float age = (Time::Now() - Lerp(newer.time, older.time, t)) / seconds;
      // Age or stamp count, whichever is further on, decides: stamp 24 of 48 at age 0.2 has 0.5
      // left and 0.675 of the head's width. Stamp 48 has nothing left, so the limit makes no
      // visible cut.
      const float left = Clamp01(1 - std::max(age, static_cast<float>(stamps) / kMostStamps));
      const Rect rect =
          Rect::Around(Lerp(newer.position, older.position, t), Vec2(headWidth * Lerp(kTailWidth, 1.f, left)));
      painter.Stamp({Affine(), rect, color.WithAlpha(color.a * left * kStampAlpha), additive}, stamp);
    }
    // Carries the unfinished step over: at a spacing of 0.22, a segment of 0.5 leaves 0.16 for the
    // next one.
    along -= length;
  }
}

}  // namespace engine
