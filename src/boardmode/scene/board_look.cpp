/*
 * Supplies the studio, the lit signs and the other scenery that several screens of the mode share.
 * The helpers add nodes under the parent they are given and return the part a caller may want to
 * change. Marquee lights are spread over a few circuit nodes, and a component on their parent
 * animates whole circuits instead of single bulbs.
 */
#include "boardmode/scene/board_look.h"

#include "ui/kit/effects.h"

namespace Brevano {
namespace {

using namespace kit;

constexpr int kBulbCircuits = 3;
constexpr float kBulbPitch = 62;
constexpr float kBulbSize = 40;
constexpr float kChaseSeconds = 0.28f;

/// Lights the children of its node in turn.
class Chase final : public Component {
 public:
  void OnFrame() override {
    // The index moves on every 0.28 seconds and wraps at the number of children: with three of
    // them, 0.6 seconds gives 2 and 0.9 gives 0. The node needs at least one child, and unscaled
    // time keeps the lights running when the game's time is slowed or stopped.
    const auto lit = static_cast<long>(Time::Unscaled() / kChaseSeconds) % node->ChildCount();
    for (int i = 0; i < node->ChildCount(); ++i) node->Child(i).alpha = i == lit ? 0.3f : 1;
  }
};

/// Clockwise along the four sides, leaving the rounded corners free.
std::vector<Vec2> BulbPlaces(Vec2 half) {
  constexpr float kCorner = 44;
  const std::array<Vec2, 4> corners{Vec2(-half.x, half.y), half, Vec2(half.x, -half.y), -half};
  std::vector<Vec2> places;
  for (std::size_t side = 0; side < corners.size(); ++side) {
    const Vec2 edge = corners[(side + 1) % corners.size()] - corners[side];
    const float length = glm::length(edge) - 2 * kCorner;
    // The pitch is a wish, rounded to whole gaps so that bulbs stand at both ends of a side. A 920
    // wide sign with an inset of 19 leaves 882 - 88 = 794 pixels, which makes 13 gaps of about 61
    // and 14 bulbs. A side must have room for at least one gap, since the spacing divides by their
    // number.
    const int gaps = RoundToInt(length / kBulbPitch);
    for (int i = 0; i <= gaps; ++i)
      places.push_back(corners[side] + glm::normalize(edge) * (kCorner + length * i / gaps));
  }
  return places;
}

struct FloatingBall {
  Vec2 position;
  float diameter;
  BallColor color;
  float bobSeconds;
};
constexpr std::array kFloatingBalls{
    FloatingBall{{-250, 262}, 84, BallColor::Green, 1.5f}, FloatingBall{{-372, 196}, 52, BallColor::Red, 1.9f},
    FloatingBall{{255, 280}, 66, BallColor::Red, 1.7f}, FloatingBall{{366, 200}, 72, BallColor::Green, 1.3f}};

}  // namespace

Sprite BoardArt(std::string_view name) { return Sprite(Format("art/board/{}", name)); }

Node& AddStudio(Node& parent) {
  Image& studio = parent.AddChild("Studio").Stretch().Add<Image>(BoardArt("studio"));
  studio.raycastTarget = true;
  return *studio.node;
}

Popup& MakeStagePopup(Node& root) {
  root.sorting = kStageSorting;
  AddStudio(root);
  Popup& popup = root.GetOrAdd<Popup>();
  popup.transition = Transition::Fade;
  return popup;
}

Image& AddHost(Node& parent, Vec2 position, float height) {
  // The sprite is left empty, and the width follows from the height: 780 high is 520 wide.
  return AddIcon(parent, "Host", {}, {position, {height * 2 / 3, height}});
}

void AddMarqueeLights(Node& parent, float inset) {
  Node& lights = parent.AddChild("Lights");
  // The circuits must exist before the bulbs are dealt out below, and Chase counts them as its
  // children, so nothing else belongs under this node.
  for (int i = 0; i < kBulbCircuits; ++i) lights.AddChild("Circuit");
  int count = 0;
  for (const Vec2 place : BulbPlaces(parent.Size() / 2.f - inset))
    AddImage(lights.Child(count++ % kBulbCircuits), "Bulb", BoardArt("bulb"), {place, Vec2(kBulbSize)});
  lights.Add<Chase>();
}

Node& AddTorvaneSign(Node& parent, Vec2 position) {
  Node& logo = AddNode(parent, "Logo", {position});
  AddGlow(logo, {0, 210}, 620, kGold.WithAlpha(0.5f));
  AddIcon(logo, "Case", BoardArt("prize_case"), {{0, 238}, {350, 290}});
  // Each ball brings its own bobbing time, so the four drift apart instead of moving in step.
  for (const FloatingBall& ball : kFloatingBalls)
    Bob(AddBall(logo, ball.position, ball.diameter, ball.color), 22, ball.bobSeconds);

  Node& sign = *AddImage(logo, "Sign", BoardArt("marquee"), {{}, {920, 250}}).node;
  AddMarqueeLights(sign, 19);
  AddTitle(sign, "TORVANE", {{0, 4}, {800, 180}}, 156).outline = {5, kGoldShadow};
  return logo;
}

}  // namespace Brevano
