/*
 * Builds the animated title: a glow, a field of pins with balls hopping down it, the name and a
 * sprinkle of sparks. The field's node is scaled, so sizes inside it are in world units while the
 * rest of the logo is in pixels. One grid places the pins, the balls and the flashes, which keeps
 * them aligned when it changes.
 */
#include "game/shell/menu/drifting_ball.h"
#include "game/shell/menu/main_pnl.h"
#include "game/shell/scene/shell_parts.h"
#include "ui/kit/effects.h"

using namespace kit;

namespace {

// The field is measured in world units, as a game's board is.
constexpr float kPixelsPerUnit = 100;
// Rows alternate between 11 and 10 pins, and end up 72 pixels apart once the field is scaled.
constexpr PinGrid kGrid{.rows = 6, .columns = 11, .pitch = {0.88f, 0.72f}};
constexpr float kPinDiameter = 0.17f;
// Low enough to clear the button above the field.
constexpr float kTopRowHeight = 376;

struct Drifter {
  BallColor color;
  float diameter;
  int firstColumn;
  int lastColumn;
  int firstRow;
};
// The entry columns do not overlap, and the first rows differ, so the balls start apart in both
// directions.
constexpr std::array kDrifters{Drifter{BallColor::Green, 0.62f, 1, 3, 1}, Drifter{BallColor::White, 0.46f, 4, 6, 3},
                               Drifter{BallColor::Red, 0.54f, 7, 9, 0}};

/// The rows fade towards the title.
void AddPins(Node& field) {
  Node& pins = field.AddChild("Pins");
  MainPnl& panel = pins.Add<MainPnl>();
  for (int row = 0; row < kGrid.rows; ++row) {
    Node& line = pins.AddChild("Row");
    // From 0.95 for row 0 down to 0.2 for row 5. The divisor needs a grid of at least two rows.
    line.alpha = Lerp(0.95f, 0.2f, static_cast<float>(row) / (kGrid.rows - 1));
    for (int column = 0; column < kGrid.PinsIn(row); ++column) {
      const Place place{kGrid.PinAt(row, column), Vec2(kPinDiameter)};
      panel.circlePins.push_back(AddImage(line, "Pin", Art("pin"), place).node);
    }
  }
}

void AddDrifter(Node& field, const Drifter& look) {
  // One glow serves all the pins: it starts transparent and moves to whichever pin the ball hits.
  Image& flash = AddGlow(field, {}, 0.9f, GlowOf(look.color).WithAlpha(0));
  Node& node = field.AddChild("DriftingBall");
  Trail& trail = node.Add<Trail>();
  trail.width = look.diameter * 0.9f;
  trail.seconds = 0.55f;
  trail.color = GlowOf(look.color).WithAlpha(0.35f);
  AddBall(node, {}, look.diameter, look.color);

  DriftingBall& ball = node.Add<DriftingBall>();
  ball.grid = kGrid;
  ball.firstColumn = look.firstColumn;
  ball.lastColumn = look.lastColumn;
  ball.firstRow = look.firstRow;
  // The two radii together: (0.62 + 0.17) / 2 = 0.395 makes the green ball just touch its pin.
  ball.clearance = (look.diameter + kPinDiameter) / 2;
  ball.trail = trail;
  ball.onPinHit.Connect(flash, [&flash](int row, int column) {
    flash.node->SetPosition(kGrid.PinAt(row, column));
    flash.color.a = 1;
    // At 0.6 seconds the fade is shorter than the quickest hop of 0.7, so it is over before the
    // next hit moves the glow.
    Tween::Fade(Ref<Graphic>(flash), 0, 0.6f).Unscaled();
  });
}

void AddTwinkles(Node& parent, Place place) {
  ParticleEmitter& stars = AddNode(parent, "Twinkles", place).Add<ParticleEmitter>();
  stars.sprite = Art("spark");
  stars.playOnEnable = stars.unscaledTime = true;
  stars.worldSpace = false;
  stars.rate = 3;
  stars.life = {0.7f, 1.3f};
  stars.speed = {4, 22};
  stars.size = {26, 58};
  stars.endScale = 0.2f;
  stars.spin = {-50, 50};
}

}  // namespace

Node& AddLogo(Node& parent, Vec2 position, Vec2 anchor) {
  Node& logo = AddNode(parent, "Logo", {position, {}, anchor});
  AddGlow(logo, {}, 620, kGold.WithAlpha(0.3f)).node->SetScale({2.1f, 0.8f});

  Node& field = logo.AddChild("PinField").SetY(kTopRowHeight).SetScale(kPixelsPerUnit);
  AddPins(field);
  for (const Drifter& look : kDrifters) AddDrifter(field, look);

  Text& name = AddTitle(logo, "QUENDEL", {{}, {980, 260}}, 204);
  name.outline = {7, kGoldShadow};
  AddTwinkles(logo, {{0, 10}, {900, 170}});
  return logo;
}

void AddSplash(Node& parent) {
  AddStage(parent).raycastTarget = true;
  AddLogo(parent, {0, 200});
  AddBody(parent, "TXT_BOOT_TAGLINE", {{0, 20}, {900, 70}}, 44);
}
