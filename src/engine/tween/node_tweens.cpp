/*
 * Builds the tweens that move, scale, turn, resize and fade a node. Each public function pairs a
 * `Property`, which reads and writes one value of the node, with a shape: a straight change, hops,
 * a path or fading swings. All of them end in `Follow`, which makes the curve from the value found
 * when the tween starts and then writes the curve's result at each step. Single numbers travel as
 * a `Vec2` so that one set of helpers serves every property.
 */
#include "engine/scene/node.h"
#include "engine/time/random.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

/// A property of a node that a tween changes. A track only plays while its owner lives, so plain pointers are safe.
struct Property {
  Vec2 (*get)(const Node&);
  void (*set)(Node&, Vec2);
};

constexpr Property kWorldPosition{[](const Node& n) { return n.WorldPosition(); },
                                  [](Node& n, Vec2 v) { n.SetWorldPosition(v); }};
constexpr Property kPosition{[](const Node& n) { return n.Position(); }, [](Node& n, Vec2 v) { n.SetPosition(v); }};
constexpr Property kScale{[](const Node& n) { return n.Scale(); }, [](Node& n, Vec2 v) { n.SetScale(v); }};
constexpr Property kSizeDelta{[](const Node& n) { return n.SizeDelta(); }, [](Node& n, Vec2 v) { n.SetSizeDelta(v); }};
// The angle fills both components on reading, and only x is written back.
constexpr Property kRotation{[](const Node& n) { return Vec2(n.Rotation()); },
                             [](Node& n, Vec2 v) { n.SetRotation(v.x); }};
constexpr Property kAlpha{[](const Node& n) { return Vec2(n.alpha); }, [](Node& n, Vec2 v) { n.alpha = v.x; }};

enum Axis { kX, kY };

/// The value at a progress from 0 to 1.
using Curve = std::function<Vec2(float)>;

/// `makeCurve` gets the property's value when the tween first plays.
Tween Follow(const Ref<Node>& node, Property property, float seconds, std::function<Curve(Vec2)> makeCurve) {
  // The outer function runs at the start of play, not at creation, so a tween waiting in a
  // sequence sets out from wherever the earlier ones left the node.
  return Tween::Custom(node, seconds, [=, target = node.Get()] {
    return [=, curve = makeCurve(property.get(*target))](float t) { property.set(*target, curve(t)); };
  });
}

Tween Change(const Ref<Node>& node, Property property, Vec2 to, float seconds) {
  // `glm::mix` does not clamp, so an ease that leaves the range 0 to 1 carries the value past `to`
  // and back.
  return Follow(node, property, seconds, [to](Vec2 from) { return [=](float t) { return glm::mix(from, to, t); }; });
}

Tween ChangeAxis(const Ref<Node>& node, Property property, Axis axis, float to, float seconds) {
  return Follow(node, property, seconds, [=, target = node.Get()](Vec2 from) {
    return [=](float t) {
      // Reads the present value at every step and replaces one component, so tweens of x and y can
      // run together without undoing each other.
      Vec2 value = property.get(*target);
      value[axis] = std::lerp(from[axis], to, t);
      return value;
    };
  });
}

Tween Hop(const Ref<Node>& node, Property property, Vec2 to, float height, int jumps, float seconds) {
  const auto arcs = [=](Vec2 from) {
    return [=](float t) {
      // The fraction restarts for each hop. With 2 jumps, t = 0.25 gives phase 0.5 and the full
      // `height` above the straight line; t = 1 gives phase 0, which lands exactly on `to`. Fewer
      // than one jump counts as one.
      const float phase = glm::fract(Clamp01(t) * std::max(jumps, 1));
      return glm::mix(from, to, t) + Vec2(0, 4 * height * phase * (1 - phase));
    };
  };
  return Follow(node, property, seconds, arcs).Ease(Ease::Linear);
}

// Runs from `b` at t = 0 to `c` at t = 1; `a` and `d` only bend the way between them.
Vec2 CatmullRom(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
  return b + 0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a)));
}

std::vector<Vec2> Smoothed(const std::vector<Vec2>& points) {
  constexpr int kPiecesPerSpan = 16;
  // The first and last points stand in for the neighbours they lack. `points` must not be empty.
  const auto at = [&](int index) { return points[std::clamp(index, 0, static_cast<int>(points.size()) - 1)]; };
  std::vector<Vec2> smooth;
  for (int i = 0; i + 1 < std::ssize(points); ++i) {
    for (int piece = 0; piece < kPiecesPerSpan; ++piece) {
      smooth.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(piece) / kPiecesPerSpan));
    }
  }
  // The pieces of a span stop at 15/16, so the final point is added here. Three points become 2 *
  // 16 + 1 = 33.
  smooth.push_back(points.back());
  return smooth;
}

// Turns progress into distance along the route, so long and short legs are crossed at one speed.
// For (0,0), (30,0), (30,10) the distances are 0, 30, 40; t = 0.5 means 20 travelled, two thirds
// of the first leg, which gives (20,0).
Curve AtEvenSpeed(std::vector<Vec2> points) {
  std::vector<float> distances{0};
  for (std::size_t i = 1; i < points.size(); ++i) {
    distances.push_back(distances.back() + glm::distance(points[i - 1], points[i]));
  }
  return [points = std::move(points), distances = std::move(distances)](float t) {
    const float travelled = Clamp01(t) * distances.back();
    // Finds the first distance strictly greater, which skips repeated points, so the leg used
    // never has length zero. The leading 0 keeps `next` at 1 or more.
    const auto next = std::upper_bound(distances.begin(), distances.end(), travelled) - distances.begin();
    // Nothing is greater at the end of the route, or when all its points coincide.
    if (next == std::ssize(points)) return points.back();
    return Lerp(points[next - 1], points[next], InverseLerp(distances[next - 1], distances[next], travelled));
  };
}

Tween Travel(const Ref<Node>& node, Property property, std::vector<Vec2> points, float seconds, PathType type) {
  return Follow(node, property, seconds, [points = std::move(points), type](Vec2 from) {
    std::vector<Vec2> route = points;
    // Keeps the node from jumping to the first point, and ensures that the route has a point,
    // which both helpers below need.
    if (route.empty() || route.front() != from) route.insert(route.begin(), from);
    return AtEvenSpeed(type == PathType::CatmullRom ? Smoothed(route) : route);
  });
}

/// Passes through the start value plus each offset, the swings growing weaker, and comes back to the start value.
Tween Swing(const Ref<Node>& node, Property property, float seconds, int vibrato, std::function<Vec2(int)> swing) {
  // A vibrato of 10 over 0.5 s gives 5 swings and 6 offsets. The first and last stay zero; the
  // four between are weakened by 1, 0.8, 0.6 and 0.4.
  const int swings = std::max(static_cast<int>(vibrato * seconds), 2);
  std::vector<Vec2> offsets(swings + 1, Vec2(0));
  for (int i = 0; i < swings - 1; ++i) offsets[i + 1] = swing(i) * (1 - static_cast<float>(i) / swings);

  const auto through = [offsets = std::move(offsets), swings](Vec2 from) {
    return [=](float t) {
      // At t = 1 the index would be `swings`, whose successor lies past the last offset.
      const int index = std::clamp(static_cast<int>(t * swings), 0, swings - 1);
      return from + glm::mix(offsets[index], offsets[index + 1], Evaluate(Ease::OutQuad, t * swings - index));
    };
  };
  return Follow(node, property, seconds, through).Ease(Ease::Linear);
}

Tween Punch(const Ref<Node>& node, Property property, Vec2 punch, float seconds, int vibrato, float elasticity) {
  // Odd swings go the opposite way. Elasticity 0 brings them back just to the start value, and 1
  // lets them go equally far beyond it.
  return Swing(node, property, seconds, vibrato,
               [=](int i) { return i % 2 == 0 ? punch : -punch * Clamp01(elasticity); });
}

Tween Shake(const Ref<Node>& node, Property property, float strength, float seconds, int vibrato) {
  return Swing(node, property, seconds, vibrato, [=](int i) {
    // Each swing points roughly opposite to the one before, at least 60 degrees away from it.
    // `Swing` asks for the directions while the tween is being built, so playing it again repeats
    // the same shake.
    const float angle = Radians(180.f * i + Random::Cosmetic().Range(-60.f, 60.f));
    return Vec2(std::cos(angle), std::sin(angle)) * strength;
  });
}

}  // namespace

Tween Tween::Move(Ref<Node> node, Vec2 to, float seconds) { return Change(node, kWorldPosition, to, seconds); }
Tween Tween::MoveX(Ref<Node> node, float to, float seconds) {
  return ChangeAxis(node, kWorldPosition, kX, to, seconds);
}
Tween Tween::MoveY(Ref<Node> node, float to, float seconds) {
  return ChangeAxis(node, kWorldPosition, kY, to, seconds);
}
Tween Tween::LocalMove(Ref<Node> node, Vec2 to, float seconds) { return Change(node, kPosition, to, seconds); }
Tween Tween::LocalMoveX(Ref<Node> node, float to, float seconds) {
  return ChangeAxis(node, kPosition, kX, to, seconds);
}
Tween Tween::LocalMoveY(Ref<Node> node, float to, float seconds) {
  return ChangeAxis(node, kPosition, kY, to, seconds);
}
Tween Tween::Scale(Ref<Node> node, Vec2 to, float seconds) { return Change(node, kScale, to, seconds); }
Tween Tween::ScaleX(Ref<Node> node, float to, float seconds) { return ChangeAxis(node, kScale, kX, to, seconds); }
Tween Tween::ScaleY(Ref<Node> node, float to, float seconds) { return ChangeAxis(node, kScale, kY, to, seconds); }
Tween Tween::Rotate(Ref<Node> node, float degrees, float seconds) {
  // The angle changes as a plain number: from 350 to 10 it turns back through 340 degrees, not on
  // through 20.
  return Change(node, kRotation, Vec2(degrees), seconds);
}
Tween Tween::SizeDelta(Ref<Node> node, Vec2 to, float seconds) { return Change(node, kSizeDelta, to, seconds); }
Tween Tween::Fade(Ref<Node> node, float alpha, float seconds) { return Change(node, kAlpha, Vec2(alpha), seconds); }

Tween Tween::Jump(Ref<Node> node, Vec2 to, float height, int jumps, float seconds) {
  return Hop(node, kWorldPosition, to, height, jumps, seconds);
}

Tween Tween::LocalJump(Ref<Node> node, Vec2 to, float height, int jumps, float seconds) {
  return Hop(node, kPosition, to, height, jumps, seconds);
}

Tween Tween::Path(Ref<Node> node, std::vector<Vec2> points, float seconds, PathType type) {
  return Travel(node, kWorldPosition, std::move(points), seconds, type);
}

Tween Tween::LocalPath(Ref<Node> node, std::vector<Vec2> points, float seconds, PathType type) {
  return Travel(node, kPosition, std::move(points), seconds, type);
}

Tween Tween::PunchScale(Ref<Node> node, Vec2 punch, float seconds, int vibrato, float elasticity) {
  return Punch(node, kScale, punch, seconds, vibrato, elasticity);
}

Tween Tween::PunchPosition(Ref<Node> node, Vec2 punch, float seconds, int vibrato, float elasticity) {
  return Punch(node, kPosition, punch, seconds, vibrato, elasticity);
}

Tween Tween::PunchRotation(Ref<Node> node, float degrees, float seconds, int vibrato, float elasticity) {
  return Punch(node, kRotation, Vec2(degrees), seconds, vibrato, elasticity);
}

Tween Tween::ShakePosition(Ref<Node> node, float strength, float seconds, int vibrato) {
  return Shake(node, kPosition, strength, seconds, vibrato);
}

Tween Tween::ShakeRotation(Ref<Node> node, float degrees, float seconds, int vibrato) {
  // Rotation uses only the x of each offset. The directions stay within 60 degrees of the x axis,
  // so every swing keeps at least half of `degrees` before the weakening.
  return Shake(node, kRotation, degrees, seconds, vibrato);
}

}  // namespace engine
