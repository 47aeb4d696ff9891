#pragma once

#include <string_view>

#include "game/rounds/rounds_stage.h"
#include "ui/kit/kit.h"

/// The pieces that the game's board and the tutorials' miniatures are built from. Lengths are pixels: build under a
/// `kit::AddPixelSpace` of `kPixelsPerUnit`, scaled down for a miniature.
namespace rounds_scene {

inline constexpr float kPixelsPerUnit = RoundsStage::kPixelsPerUnit;
/// The frame, round the origin of the node that a board is built on.
inline constexpr Vec2 kBoardSize{1056, 1060};

/// A picture in assets/art/rounds: "status_green", "status_red", "drop_normal", "drop_green", "drop_red", "wash_green",
/// "wash_red", "pick_on", "pick_off", "title_round_1" to 3.
Sprite Art(std::string_view name);
/// What a slot looks like at rest in round 1, 2 or 3.
Sprite SlotFace(int round, int slot);

/// The dark surface with its rim. Whatever is added between this and `AddBoard` shows behind the pins.
Node& AddBoardFrame(Node& parent);
/// Holes, closed gate, pins, walls, open slots dressed for `round`, and `ballCount` hidden balls.
BoardParts AddBoard(Node& parent, int round, int ballCount);
/// White and hidden, with its body, trail and glow.
Ball& AddBall(Node& parent, Vec2 position, float diameter);

/// The returned plate is active; its parent is the node at `place`.
AnswerBoard& AddAnswerBoard(Node& parent, std::string name, kit::Place place);
CountdownRing& AddCountdown(Node& parent, Vec2 position);
/// A hidden label for a landed ball, with one text under it.
Image& AddDropLabel(Node& parent, Vec2 position);
/// The host's portrait in a ring.
Node& AddHost(Node& parent, Vec2 position, float diameter);

}  // namespace rounds_scene
